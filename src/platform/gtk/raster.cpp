// The raster of the Linux surface: an RGB24 cairo image surface as the
// off-screen buffer, at the device's resolution with the board's logical
// pixels as its coordinates; lines and ellipses antialiased, so only their
// edges blend with what lies beneath and their interiors keep the board's
// exact colours; and text laid out by Pango. This file paints; the drawing
// calls are listed and painted where the picture changes by
// raster_frames.cpp. Every call arrives under the game lock (view/surface.cpp),
// so the Pango objects here are only ever used by one thread at a time.
#include <pango/pangocairo.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/raster_paint.h"
#include "platform/gtk/window_limits.h"
#include "platform/posix/pixel_blend.h"
#include "platform/raster.h"
#include "view/font.h"

namespace {

// Text sizes are worked out as on a display of 96 pixels per inch, the
// resolution the Windows program assumes, so both programs draw the same
// pixel sizes (16 for 12 points, 27 for 20 points).
constexpr int32_t TextDpi = 96;

// Tahoma is seldom installed on Linux. DejaVu Sans Bold (fonts-dejavu-core,
// present on practically every desktop) is a wide, open humanist sans-serif
// close to Tahoma's proportions, and naming it keeps the result the same on
// every machine instead of leaving the choice to fontconfig.
constexpr const char* FallbackFace = "DejaVu Sans";

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct GObjectFree {
  void operator()(void* object) const { g_object_unref(object); }
};
struct DescriptionFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using CairoPtr = std::unique_ptr<cairo_t, CairoFree>;
using DescriptionPtr = std::unique_ptr<PangoFontDescription, DescriptionFree>;
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectFree>;

// A platform font, made at the first selection of its font object.
struct MadeFont {
  std::string face;
  int32_t points = 0;
  int32_t weight = 0;
  DescriptionPtr description;
  int32_t textHeight = 0;  // ascent + descent
  int32_t lineHeight = 0;  // text height + the font's line gap
};

struct Raster {
  SurfacePtr buffer;
  cairo_surface_t* target = nullptr;  // the paint target when not the buffer
  GObjectPtr<PangoFontMap> fontMap;
  GObjectPtr<PangoContext> context;
  std::vector<std::unique_ptr<MadeFont>> fonts;
  MadeFont* font = nullptr;
  std::vector<std::string> families;  // installed font families, lower case
  int32_t scale = 1;                  // device pixels per board pixel
};

Raster raster;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

PangoFontMap* FontMap() {
  if (!raster.fontMap) raster.fontMap.reset(pango_cairo_font_map_new());
  return raster.fontMap.get();
}

PangoContext* Context() {
  if (!raster.context) {
    FontMap();
    raster.context.reset(pango_font_map_create_context(raster.fontMap.get()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(raster.context.get(), options);
    cairo_font_options_destroy(options);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(raster.fontMap.get(), &families, &count);
    for (int i = 0; i < count; ++i)
      raster.families.push_back(Lower(pango_font_family_get_name(families[i])));
    g_free(families);
  }
  return raster.context.get();
}

void SetSource(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, ColourRed(colour) / 255.0, ColourGreen(colour) / 255.0,
                       ColourBlue(colour) / 255.0);
}

uint32_t PixelOf(Colour colour);

// Where painting goes.
cairo_surface_t* Target() { return raster.target ? raster.target : rasterpaint::Buffer(); }

CairoPtr Draw() { return CairoPtr(cairo_create(Target())); }

// The font selected before any selection: the small board font.
MadeFont& CurrentFont() {
  if (!raster.font) RasterSelectFont(Font{"Tahoma", 12, 700});
  return *raster.font;
}

GObjectPtr<PangoLayout> Layout(const std::string& text) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(Context()));
  pango_layout_set_font_description(layout.get(), CurrentFont().description.get());
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  std::string utf8 = Utf8OrLatin1(text);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

// Board pixels of a side of the buffer.
int32_t BoardPixels(int32_t devicePixels) { return std::max(devicePixels / raster.scale, 1); }

// A buffer of width x height board pixels (each at least 1, and no more than
// cairo can hold at the scale), raster.scale device pixels to each.
SurfacePtr ScaledBuffer(int32_t width, int32_t height) {
  const int32_t largest = gtkhost::LargestPictureSide / raster.scale;
  width = std::clamp(width, 1, largest);
  height = std::clamp(height, 1, largest);
  SurfacePtr buffer(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * raster.scale, height * raster.scale));
  cairo_surface_set_device_scale(buffer.get(), raster.scale, raster.scale);
  return buffer;
}

// Off, every call does its work afresh (see RasterReuse).
bool reuseWork = true;

// Counts the board's drawings (each starts with a clear); the stamps keep
// the last one that used them.
uint64_t drawing = 1;

// Shaped text, kept by font and string: the board shows the same numbers and
// rows drawing after drawing. A layout lays itself out again by itself when
// the context it was made in changes, so a kept one always draws as a new
// one would. The store is emptied when it grows past its bound.
constexpr size_t KeptLayoutsBound = 8192;

struct LayoutKey {
  const MadeFont* font;
  std::string text;
  bool operator==(const LayoutKey&) const = default;
};
struct LayoutKeyHash {
  size_t operator()(const LayoutKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (std::hash<const void*>{}(k.font) << 1);
  }
};

std::unordered_map<LayoutKey, GObjectPtr<PangoLayout>, LayoutKeyHash> keptLayouts;

PangoLayout* KeptLayout(const std::string& text) {
  LayoutKey key{&CurrentFont(), text};
  auto found = keptLayouts.find(key);
  if (found != keptLayouts.end()) return found->second.get();
  if (keptLayouts.size() >= KeptLayoutsBound) keptLayouts.clear();
  return keptLayouts.emplace(std::move(key), Layout(text)).first->second.get();
}

// Bringing the Pango context to a cairo context marks it changed whatever it
// finds, and every kept layout then lays itself out again at its next use
// (on a board of thousands of numbers, most of a drawing's time). Pango takes
// from a cairo context only its matrix without the translation and its
// surface's font options, so the context is brought up to date only when one
// of those differs from the last update's: the buffer and the masks and
// grounds of the stamps are all image surfaces, whose options are the same.
void UpdateContextFor(cairo_t* cr) {
  static std::array<double, 4> lastLinear{};
  static cairo_font_options_t* lastOptions = nullptr;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const std::array<double, 4> linear{matrix.xx, matrix.yx, matrix.xy, matrix.yy};
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(cr), options);
  if (lastOptions && linear == lastLinear && cairo_font_options_equal(options, lastOptions)) {
    cairo_font_options_destroy(options);
    return;
  }
  pango_cairo_update_context(cr, Context());
  if (lastOptions) cairo_font_options_destroy(lastOptions);
  lastOptions = options;
  lastLinear = linear;
}

// The outline of a line and of an ellipse, for the plain calls and the stamps.
void LinePath(cairo_t* cr, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  cairo_set_line_width(cr, std::max(width, 1));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Pixel (x, y) is the square from x to x + 1; its centre carries the line.
  cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
}

void EllipsePath(cairo_t* cr, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  cairo_save(cr);
  cairo_translate(cr, (left + right) / 2, (top + bottom) / 2);
  cairo_scale(cr, (right - left) / 2, (bottom - top) / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

}  // namespace

void RasterPrepareFonts() { FontMap(); }

cairo_surface_t* rasterpaint::Buffer() {
  if (!raster.buffer) raster.buffer = ScaledBuffer(1, 1);
  return raster.buffer.get();
}

void rasterpaint::SetTarget(cairo_surface_t* target) { raster.target = target; }

rasterpaint::FontId rasterpaint::CurrentFontId() { return &CurrentFont(); }

const char* RasterFaceFor(const char* requested) {
  Context();
  const std::string wanted = Lower(requested);
  return std::find(raster.families.begin(), raster.families.end(), wanted) != raster.families.end()
             ? requested
             : FallbackFace;
}

int32_t RasterScale() { return raster.scale; }

int32_t RasterWidth() { return BoardPixels(cairo_image_surface_get_width(rasterpaint::Buffer())); }
int32_t RasterHeight() {
  return BoardPixels(cairo_image_surface_get_height(rasterpaint::Buffer()));
}

void RasterSetScale(int32_t scale) {
  scale = std::clamp(scale, 1, gtkhost::LargestPictureSide);
  if (scale == raster.scale) return;
  RasterSettle();
  const int32_t width = RasterWidth(), height = RasterHeight();
  raster.scale = scale;
  RasterResize(width, height);
}

bool rasterpaint::Resize(int32_t width, int32_t height) {
  SurfacePtr fresh = ScaledBuffer(width, height);
  // A size the machine cannot hold keeps the old picture rather than none.
  if (cairo_surface_status(fresh.get()) != CAIRO_STATUS_SUCCESS) return false;
  CairoPtr cr(cairo_create(fresh.get()));
  cairo_set_source_surface(cr.get(), Buffer(), 0, 0);
  cairo_paint(cr.get());
  cr.reset();
  raster.buffer = std::move(fresh);
  return true;
}

void rasterpaint::NewDrawing() { ++drawing; }

void rasterpaint::Clear(Colour colour) {
  CairoPtr cr = Draw();
  SetSource(cr.get(), colour);
  cairo_paint(cr.get());
}

namespace {

// n pixels of one colour, four at a time where SSE2 is there (the compiler
// leaves a plain fill of 32-bit words a word at a time).
void FillPixels(uint32_t* target, size_t n, uint32_t pixel) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four);
#endif
  for (; i < n; ++i) target[i] = pixel;
}

}  // namespace

void rasterpaint::Fill(const cairo_region_t* region, Colour colour) {
  cairo_surface_t* target = Target();
  cairo_surface_flush(target);
  // The board's grey, every time.
  static std::optional<std::pair<Colour, uint32_t>> last;
  if (!last || last->first != colour) last = {colour, PixelOf(colour)};
  const uint32_t pixel = last->second;
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const int s = raster.scale;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    for (int row = r.y * s; row < (r.y + r.height) * s; ++row)
      FillPixels(reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride) + r.x * s,
                 static_cast<size_t>(r.width) * s, pixel);
  }
  cairo_surface_mark_dirty(target);
}

void rasterpaint::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                       int32_t width) {
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  CairoPtr cr = Draw();
  LinePath(cr.get(), x1, y1, x2, y2, width);
  SetSource(cr.get(), colour);
  cairo_stroke(cr.get());
}

void rasterpaint::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline,
                          Colour fill, int32_t width) {
  // An empty box has no ellipse (and would make cairo's matrix singular).
  if (x1 == x2 || y1 == y2) return;
  CairoPtr cr = Draw();
  EllipsePath(cr.get(), x1, y1, x2, y2);
  SetSource(cr.get(), fill);
  cairo_fill_preserve(cr.get());
  cairo_set_line_width(cr.get(), std::max(width, 1));
  SetSource(cr.get(), outline);
  cairo_stroke(cr.get());
}

void RasterSelectFont(const Font& font) {
  for (const std::unique_ptr<MadeFont>& made : raster.fonts) {
    if (made->face == font.face && made->points == font.points && made->weight == font.weight) {
      raster.font = made.get();
      return;
    }
  }
  auto made = std::make_unique<MadeFont>();
  made->face = font.face;
  made->points = font.points;
  made->weight = font.weight;
  made->description.reset(pango_font_description_new());
  PangoFontDescription* d = made->description.get();
  pango_font_description_set_family(d, RasterFaceFor(font.face.c_str()));
  pango_font_description_set_weight(d,
                                    static_cast<PangoWeight>(std::clamp(font.weight, 100, 1000)));
  const int32_t pixels = std::max(-FontCharacterHeight(TextDpi, font.points), 1);
  pango_font_description_set_absolute_size(d, pixels * PANGO_SCALE);
  PangoFontMetrics* metrics = pango_context_get_metrics(Context(), d, nullptr);
  const int ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics));
  const int descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics));
  made->textHeight = ascent + descent;
  made->lineHeight =
      std::max(made->textHeight, PANGO_PIXELS(pango_font_metrics_get_height(metrics)));
  pango_font_metrics_unref(metrics);
  raster.font = made.get();
  raster.fonts.push_back(std::move(made));
}

namespace {

// A text drawn where it was drawn before, over the same pixels, paints the
// same pixels again. The box it may paint is kept as it was before the text
// and after it, by font, text, colours and place; a text whose box holds the
// pixels it held before is put back from what it made there. The pictures
// no drawing used in the last two are let go as the stamps are.
struct TextKey {
  const MadeFont* font;
  std::string text;
  int64_t colour, background;
  int32_t x, y, scale;
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    for (int64_t v : {int64_t{k.x}, int64_t{k.y}, k.colour, k.background, int64_t{k.scale}})
      h = h * 1000003u ^ std::hash<int64_t>{}(v);
    return h ^ (std::hash<const void*>{}(k.font) << 1);
  }
};
struct TextPicture {
  int32_t left = 0, top = 0, width = 0, height = 0;  // the box, in device pixels
  std::vector<uint32_t> under, over;                 // its pixels before and after
  uint64_t used = 0;
};

constexpr size_t TextBytesSweep = size_t{1} << 20;
constexpr size_t TextBytesBound = size_t{128} << 20;
constexpr size_t TextsSeenBound = 4096;  // texts and places drawn once
std::unordered_map<TextKey, TextPicture, TextKeyHash> textPictures;
std::unordered_set<TextKey, TextKeyHash> textsSeen;
size_t textBytes = 0;
size_t textKept = 0;  // the bytes the last sweep kept

// Kept work is swept once it outgrows `floor` bytes for each device pixel a
// board pixel holds (a board at two device pixels a side keeps four times
// the bytes for the same shapes) and twice what the last sweep kept.
bool SweepDue(size_t bytes, size_t floor, size_t lastKept) {
  const auto pixels = static_cast<size_t>(raster.scale) * static_cast<size_t>(raster.scale);
  return bytes > std::max(floor * pixels, 2 * lastKept);
}

// Lets go of the kept work in `kept` that the last two drawings did not use,
// taking what each held (`bytesOf`) off `bytes`.
template <typename Kept, typename BytesOf>
void EraseUnused(Kept& kept, size_t& bytes, BytesOf bytesOf) {
  for (auto i = kept.begin(); i != kept.end();) {
    if (i->second.used + 1 < drawing) {
      bytes -= bytesOf(i->second);
      i = kept.erase(i);
    } else {
      ++i;
    }
  }
}

void SweepTexts() {
  EraseUnused(textPictures, textBytes, [](const TextPicture& picture) {
    return 2 * picture.under.size() * sizeof(uint32_t);
  });
  if (textBytes > TextBytesBound) {
    textPictures.clear();
    textBytes = 0;
  }
  textKept = textBytes;
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Copies the box out of the buffer (or into it).
void CopyBox(const TextPicture& box, uint32_t* pixels, bool into) {
  cairo_surface_t* buffer = Target();
  unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  for (int32_t row = 0; row < box.height; ++row) {
    auto* line =
        reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(box.top + row) * stride) +
        box.left;
    uint32_t* kept = pixels + static_cast<ptrdiff_t>(row) * box.width;
    if (into)
      std::copy_n(kept, box.width, line);
    else
      std::copy_n(line, box.width, kept);
  }
}

bool BoxHolds(const TextPicture& box, const std::vector<uint32_t>& pixels) {
  cairo_surface_t* buffer = Target();
  const unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  for (int32_t row = 0; row < box.height; ++row) {
    const auto* line =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(box.top + row) * stride) +
        box.left;
    if (std::memcmp(line, pixels.data() + static_cast<ptrdiff_t>(row) * box.width,
                    static_cast<size_t>(box.width) * sizeof(uint32_t)) != 0)
      return false;
  }
  return true;
}

void PaintText(PangoLayout* layout, int32_t x, int32_t y, Colour colour,
               std::optional<Colour> background);
bool PressText(PangoLayout* layout, const std::string& text, int32_t x, int32_t y, Colour colour);

}  // namespace

namespace {

// The box of a laid-out text at (x, y), in board pixels.
rasterpaint::Box BoxOf(PangoLayout* layout, int32_t x, int32_t y) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int64_t margin = 2;
  return {int64_t{x} + std::min(ink.x, logical.x) - margin, y,
          int64_t{x} + std::max(ink.x + ink.width, logical.x + logical.width) + margin,
          int64_t{y} + CurrentFont().lineHeight};
}

}  // namespace

rasterpaint::Box rasterpaint::TextBox(int32_t x, int32_t y, const std::string& text) {
  if (!reuseWork) return BoxOf(Layout(text).get(), x, y);
  return BoxOf(KeptLayout(text), x, y);
}

void rasterpaint::Text(FontId fontId, int32_t x, int32_t y, const std::string& text, Colour colour,
                       std::optional<Colour> background, const Box& box) {
  // Fonts are never let go, so the id is the font itself. A text painted
  // later than it was drawn leaves the font selected since as it is.
  struct Selection {
    MadeFont* selected = raster.font;
    ~Selection() { raster.font = selected; }
  } keep;
  raster.font = static_cast<MadeFont*>(const_cast<void*>(fontId));
  if (!reuseWork) {
    GObjectPtr<PangoLayout> fresh = Layout(text);
    PaintText(fresh.get(), x, y, colour, background);
    return;
  }
  const MadeFont& font = CurrentFont();
  PangoLayout* layout = KeptLayout(text);
  // A text on a box of its own colour is painted as it was (the game draws
  // none).
  if (!background && PressText(layout, text, x, y, colour)) return;
  // The box, inside the buffer.
  const int64_t left = box.left, right = box.right;
  const int64_t s = raster.scale;
  cairo_surface_t* buffer = Target();
  if (left < 0 || y < 0 || right <= left || right * s > cairo_image_surface_get_width(buffer) ||
      box.bottom * s > cairo_image_surface_get_height(buffer) || font.lineHeight <= 0) {
    PaintText(layout, x, y, colour, background);
    return;
  }
  TextKey key{&font, text, colour, background ? int64_t{*background} : -1, x, y, raster.scale};
  auto found = textPictures.find(key);
  cairo_surface_flush(buffer);
  if (found != textPictures.end() && BoxHolds(found->second, found->second.under)) {
    found->second.used = drawing;
    CopyBox(found->second, found->second.over.data(), true);
    cairo_surface_mark_dirty(buffer);
    return;
  }
  if (found == textPictures.end()) {
    // A text is kept the second time it is drawn at its place: during a
    // drag the numbers of the moving circle and lines are at a new place at
    // every step and are painted plainly.
    if (textsSeen.size() >= TextsSeenBound) textsSeen.clear();
    if (textsSeen.insert(key).second) {
      PaintText(layout, x, y, colour, background);
      return;
    }
    if (SweepDue(textBytes, TextBytesSweep, textKept)) SweepTexts();
    found = textPictures.emplace(std::move(key), TextPicture{}).first;
  }
  TextPicture& picture = found->second;
  textBytes -= 2 * picture.under.size() * sizeof(uint32_t);
  picture.left = static_cast<int32_t>(left * s);
  picture.top = static_cast<int32_t>(y * s);
  picture.width = static_cast<int32_t>((right - left) * s);
  picture.height = static_cast<int32_t>(font.lineHeight * s);
  picture.used = drawing;
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  picture.under.resize(pixels);
  picture.over.resize(pixels);
  textBytes += 2 * pixels * sizeof(uint32_t);
  CopyBox(picture, picture.under.data(), false);
  PaintText(layout, x, y, colour, background);
  cairo_surface_flush(buffer);
  CopyBox(picture, picture.over.data(), false);
}

namespace {

void PaintText(PangoLayout* layout, int32_t x, int32_t y, Colour colour,
               std::optional<Colour> background) {
  const MadeFont& font = CurrentFont();
  CairoPtr cr = Draw();
  if (reuseWork) {
    UpdateContextFor(cr.get());
  } else {
    pango_cairo_update_context(cr.get(), Context());
    pango_layout_context_changed(layout);
  }
  // One line height below the current position, and nothing past the right
  // edge (the surface's own edge).
  cairo_rectangle(cr.get(), 0, y, RasterWidth(), font.lineHeight);
  cairo_clip(cr.get());
  if (background) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    cairo_rectangle(cr.get(), x, y, logical.width, font.textHeight);
    SetSource(cr.get(), *background);
    cairo_fill(cr.get());
  }
  SetSource(cr.get(), colour);
  cairo_move_to(cr.get(), x, y);
  pango_cairo_show_layout(cr.get(), layout);
}

}  // namespace

TextSize RasterTextSize(const std::string& text) {
  const MadeFont& font = CurrentFont();
  PangoRectangle logical;
  pango_layout_get_pixel_extents(reuseWork ? KeptLayout(text) : Layout(text).get(), nullptr,
                                 &logical);
  return {logical.width, font.textHeight};
}

int32_t RasterLineHeight() { return CurrentFont().lineHeight; }

// ---- Stamps -------------------------------------------------------------
// A circle, and a line seen before, are pressed from a stamp: the coverage
// the plain drawing call's outline gives each pixel, kept by shape, and the
// colour it paints. A whole-pixel move of a shape leaves every pixel's
// coverage as it was (cairo works in fixed point), and pressing blends the
// colour into the buffer by that coverage with the very arithmetic cairo
// uses for an opaque colour, so the copy gives the pixels the call would.
// On a buffer with a device scale the stamp is made at that scale, in device
// pixels, and a whole board pixel is a whole number of them.
//
// The stamps a drawing uses are kept for the next; those no drawing used in
// the last two are let go once the stamps outgrow a MiB for each device
// pixel of a board pixel (and twice what the last sweep kept), so a long
// session of drags, whose lines take ever new shapes, holds only what its
// recent drawings needed (see SweepDue).
namespace {

// A run of pixels the shape covers wholly (painted with the colour itself,
// no coverage kept) or partly.
struct StampRun {
  int32_t row = 0, column = 0, length = 0;  // in device pixels
  uint32_t first = 0;  // partly: index of its first coverage in StampLayer::coverage
  bool full = false;
};

// One paint of the plain call: a fill or a stroke in one colour.
struct StampLayer {
  uint32_t pixel = 0;  // the colour as cairo writes it into the buffer
  std::vector<StampRun> runs;
  std::vector<uint8_t> coverage;
  bool glyphs = false;  // blended as a text's glyphs are (see GlyphBlend)
};

struct Stamp {
  bool made = true;  // false when a scratch mask could not be made
  std::vector<StampLayer> layers;
  uint64_t used = 0;  // the last drawing that used it
  // The box its runs cover, in device pixels from its origin.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

using StampKey = std::array<int64_t, 7>;

struct StampKeyHash {
  size_t operator()(const StampKey& k) const {
    size_t h = 0;
    for (int64_t v : k) h = h * 1000003u ^ std::hash<int64_t>{}(v);
    return h;
  }
};

// Bounds: stamps kept, the bytes at which unused ones are let go and beyond
// which all are, and the largest shape stamped (in board pixels).
constexpr size_t StampsBound = 16384;
constexpr size_t StampBytesSweep = size_t{1} << 20;
constexpr size_t StampBytesBound = size_t{256} << 20;
constexpr size_t LinesSeenBound = 4096;  // shapes of lines seen once
constexpr int64_t StampSideBound = 1024;
constexpr int32_t StampPenBound = 64;

std::unordered_map<StampKey, Stamp, StampKeyHash> stamps;
size_t stampBytes = 0;  // bytes held by all stamps
size_t stampsKept = 0;  // the bytes the last sweep kept
std::unordered_set<StampKey, StampKeyHash> linesSeen;

size_t BytesOf(const Stamp& stamp) {
  size_t bytes = sizeof(Stamp) + 64;
  for (const StampLayer& layer : stamp.layers)
    bytes += sizeof layer + layer.coverage.size() + layer.runs.size() * sizeof(StampRun);
  return bytes;
}

// Lets go of the stamps the last two drawings did not use, and hands the
// freed memory back to the system.
void Sweep() {
  EraseUnused(stamps, stampBytes, BytesOf);
  if (stampBytes > StampBytesBound || stamps.size() >= StampsBound) {
    stamps.clear();
    stampBytes = 0;
  }
  if (linesSeen.size() >= LinesSeenBound) linesSeen.clear();
  stampsKept = stampBytes;
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Cairo cuts a shape that reaches past the buffer's edge before it paints
// it, and the cut changes pixels along the edge; only a stamp that lies
// wholly inside the buffer is pressed. The box is in board pixels.
bool Inside(int64_t left, int64_t top, int64_t width, int64_t height) {
  cairo_surface_t* buffer = Target();
  const int64_t s = raster.scale;
  return left >= 0 && top >= 0 && (left + width) * s <= cairo_image_surface_get_width(buffer) &&
         (top + height) * s <= cairo_image_surface_get_height(buffer);
}

// The pixel cairo writes for `colour` where a shape covers wholly.
uint32_t PixelOf(Colour colour) {
  SurfacePtr one(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  CairoPtr cr(cairo_create(one.get()));
  SetSource(cr.get(), colour);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(one.get());
  uint32_t pixel = 0;
  std::memcpy(&pixel, cairo_image_surface_get_data(one.get()), sizeof pixel);
  return pixel;
}

// The shortest stretch of whole coverage kept as a run of its own.
constexpr int32_t FullRunLeast = 8;

// Adds to the stamp the coverage `paint` gives each pixel of a scratch mask
// of width x height board pixels at the buffer's scale, kept as runs of
// covered device pixels.
template <typename Paint>
void AddLayer(Stamp& stamp, int32_t boardWidth, int32_t boardHeight, Colour colour, Paint paint) {
  const int32_t width = boardWidth * raster.scale, height = boardHeight * raster.scale;
  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) {
    stamp.made = false;
    return;
  }
  cairo_surface_set_device_scale(mask.get(), raster.scale, raster.scale);
  StampLayer& layer = stamp.layers.emplace_back();
  layer.pixel = PixelOf(colour);
  {
    CairoPtr cr(cairo_create(mask.get()));
    paint(cr.get());
  }
  cairo_surface_flush(mask.get());
  const unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (int32_t y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    for (int32_t x = 0; x < width;) {
      if (row[x] == 0) {
        // A line's mask is mostly empty: its blank stretches are passed
        // over eight bytes at a time.
        uint64_t eight = 0;
        while (x + 8 <= width && (std::memcpy(&eight, row + x, sizeof eight), eight == 0)) x += 8;
        while (x < width && row[x] == 0) ++x;
        continue;
      }
      // A stretch of whole coverage long enough to be worth a run of its
      // own is one; the rest is blended (whole coverage blends to the colour).
      int32_t wholly = x;
      while (wholly < width && row[wholly] == 255) ++wholly;
      const bool full = wholly - x >= FullRunLeast;
      StampRun run{y, x, 0, static_cast<uint32_t>(layer.coverage.size()), full};
      if (full) {
        run.length = wholly - x;
        x = wholly;
      } else {
        for (; x < width && row[x] != 0; ++x) {
          if (row[x] == 255 && x + FullRunLeast <= width &&
              std::all_of(row + x, row + x + FullRunLeast,
                          [](unsigned char c) { return c == 255; }))
            break;
          layer.coverage.push_back(row[x]);
          ++run.length;
        }
      }
      layer.runs.push_back(run);
    }
  }
  // Three bytes past the last coverage, for BlendRun's last lanes.
  layer.coverage.insert(layer.coverage.end(), 3, 0);
  if (stamp.layers.size() == 1) stamp.left = stamp.top = std::numeric_limits<int32_t>::max();
  for (const StampRun& run : layer.runs) {
    stamp.left = std::min(stamp.left, run.column),
    stamp.right = std::max(stamp.right, run.column + run.length);
    stamp.top = std::min(stamp.top, run.row), stamp.bottom = std::max(stamp.bottom, run.row + 1);
  }
}

using pixelblend::Blend;

// Blends `pixel` into n buffer pixels by their coverages. Full coverage
// gives `pixel` itself and none the pixel beneath, so every pixel of a run
// takes the same arithmetic; with SSE2 four pixels at a time, in 16-bit lanes
// where each product and sum fits as it does in Scale8x2. The last one to
// three pixels take the same lanes, reading (not writing) past the run: its
// coverage is followed by at least three more bytes (see AddLayer), and the
// pixels by the buffer's up to `end`.
#ifdef __SSE2__
inline __m128i Lanes(uint32_t pixel) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128());
}

inline __m128i BlendFour(__m128i colour, const uint8_t* a4, const uint32_t* p4, __m128i half) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const auto scale = [&](__m128i x, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  int32_t packed = 0;
  std::memcpy(&packed, a4, sizeof packed);
  const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
  const __m128i pairs = _mm_unpacklo_epi16(a16, a16);  // a0 a0 a1 a1 a2 a2 a3 a3
  const __m128i a01 = _mm_unpacklo_epi32(pairs, pairs), a23 = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p4));
  const __m128i lo = _mm_add_epi16(scale(colour, a01),
                                   scale(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, a01)));
  const __m128i hi = _mm_add_epi16(scale(colour, a23),
                                   scale(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, a23)));
  // Packing holds each channel at 255, as Add8x2 does.
  return _mm_packus_epi16(lo, hi);
}
#endif

// x * a / 255 for the channels at bits 0 and 16, rounded half up as a
// text's glyphs are blended (the spans of shapes round half down).
inline uint32_t GlyphScale8x2(uint32_t x, uint32_t a) {
  const uint32_t t = (x & 0xff00ffu) * a + 0x800080u;
  return ((t + ((t >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
}

// The pixel `under` with the opaque `pixel` blended over it through a glyph
// mask of coverage a: the colour through the mask, then that over the pixel.
inline uint32_t GlyphBlend(uint32_t pixel, uint32_t a, uint32_t under) {
  using pixelblend::Add8x2;
  return Add8x2(GlyphScale8x2(pixel, a), GlyphScale8x2(under, 255 - a)) |
         Add8x2(GlyphScale8x2(pixel >> 8, a), GlyphScale8x2(under >> 8, 255 - a)) << 8;
}

[[gnu::always_inline]] inline void BlendRun([[maybe_unused]] const void* lanes, uint32_t pixel,
                                            const uint8_t* coverage, uint32_t* target, int32_t n,
                                            [[maybe_unused]] const uint32_t* end, bool glyphs) {
  int32_t i = 0;
#ifdef __SSE2__
  const __m128i colour = *static_cast<const __m128i*>(lanes);
  const __m128i half = _mm_set1_epi16(glyphs ? 0x80 : 0x7f);
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i),
                     BlendFour(colour, coverage + i, target + i, half));
  if (i < n && target + i + 4 <= end) {
    alignas(16) uint32_t out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out),
                    BlendFour(colour, coverage + i, target + i, half));
    for (int32_t k = 0; i < n; ++i, ++k) target[i] = out[k];
    return;
  }
#endif
  for (; i < n; ++i)
    target[i] =
        glyphs ? GlyphBlend(pixel, coverage[i], target[i]) : Blend(pixel, coverage[i], target[i]);
}

// The device-pixel rectangles stamps are pressed within (see
// rasterpaint::SetStampClip), as the region gives them: in bands of rows,
// each band's spans from left to right. Empty presses stamps whole.
struct ClipSpan {
  int64_t left = 0, right = 0;  // device columns
};
struct ClipBand {
  int64_t top = 0, bottom = 0;  // device rows
  std::vector<ClipSpan> spans;
};
std::vector<ClipBand> stampClip;

// Blends the part of a run from device column `from` to `to` (of the target
// row) that lies in it.
[[gnu::always_inline]] inline void PressRun(const void* lanes, const StampLayer& layer,
                                            const StampRun& run, uint32_t* row, int64_t x,
                                            int64_t from, int64_t to, const uint32_t* end) {
  const int64_t start = std::max(from, x + run.column);
  const int64_t stop = std::min(to, x + run.column + run.length);
  if (stop <= start) return;
  uint32_t* target = row + start;
  const auto n = static_cast<int32_t>(stop - start);
  if (run.full)
    FillPixels(target, static_cast<size_t>(n), layer.pixel);
  else
    BlendRun(lanes, layer.pixel, &layer.coverage[run.first + (start - x - run.column)], target, n,
             end, layer.glyphs);
}

// Paints the stamp with its scratch origin at board pixel (x, y) of the
// buffer; the stamp lies wholly inside it (see Inside). Within a stamp clip,
// only the pixels inside it are painted, each as the whole stamp paints it.
void Press(const Stamp& stamp, int64_t boardX, int64_t boardY) {
  const int64_t x = boardX * raster.scale, y = boardY * raster.scale;
  cairo_surface_t* buffer = Target();
  cairo_surface_flush(buffer);
  unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  const auto* end = reinterpret_cast<const uint32_t*>(
      data + static_cast<ptrdiff_t>(stride) * cairo_image_surface_get_height(buffer));
  const cairo_rectangle_int_t whole{static_cast<int>(x + stamp.left),
                                    static_cast<int>(y + stamp.top), stamp.right - stamp.left,
                                    stamp.bottom - stamp.top};
  for (const StampLayer& layer : stamp.layers) {
#ifdef __SSE2__
    const __m128i colour = Lanes(layer.pixel);
    const void* lanes = &colour;
#else
    const void* lanes = nullptr;
#endif
    if (stampClip.empty()) {
      for (const StampRun& run : layer.runs) {
        auto* row = reinterpret_cast<uint32_t*>(data + (y + run.row) * stride);
        PressRun(lanes, layer, run, row, x, x + run.column, x + run.column + run.length, end);
      }
      continue;
    }
    // The runs are in order of their rows, the bands too: one pass over both.
    const auto runAt = [&](auto from, int64_t row) {
      return std::lower_bound(from, layer.runs.end(), row - y,
                              [](const StampRun& run, int64_t r) { return run.row < r; });
    };
    auto band = std::upper_bound(stampClip.begin(), stampClip.end(), int64_t{whole.y},
                                 [](int64_t row, const ClipBand& b) { return row < b.bottom; });
    auto run = band == stampClip.end() ? layer.runs.end() : runAt(layer.runs.begin(), band->top);
    while (run != layer.runs.end() && band != stampClip.end()) {
      const int64_t row = y + run->row;
      if (row >= band->bottom) {
        ++band;
        if (band != stampClip.end() && band->top > row) run = runAt(run, band->top);
        continue;
      }
      auto* target = reinterpret_cast<uint32_t*>(data + row * stride);
      const int64_t left = x + run->column, right = left + run->length;
      for (auto span =
               std::upper_bound(band->spans.begin(), band->spans.end(), left,
                                [](int64_t column, const ClipSpan&c) { return column < c.right; });
           span != band->spans.end() && span->left < right; ++span)
        PressRun(lanes, layer, *run, target, x, span->left, span->right, end);
      ++run;
    }
  }
  if (stamp.right > stamp.left)
    cairo_surface_mark_dirty_rectangle(buffer, whole.x, whole.y, whole.width, whole.height);
}

template <typename Make>
const Stamp& StampFor(const StampKey& key, Make make) {
  auto found = stamps.find(key);
  if (found != stamps.end()) {
    found->second.used = drawing;
    return found->second;
  }
  if (SweepDue(stampBytes, StampBytesSweep, stampsKept) || stamps.size() >= StampsBound) Sweep();
  Stamp& made = stamps.emplace(key, make()).first->second;
  made.used = drawing;
  stampBytes += BytesOf(made);
  return made;
}

// A text paints the same coverage of its colour wherever it is drawn: Pango's
// glyphs land on whole device pixels, and each is blended over what lies
// beneath as a solid colour through the glyph's mask. So a text's coverage,
// kept as a stamp by font, text, colour and scale, paints it at any place
// over any pixels. The stamp is made the third time a text is drawn in its
// colour (a text drawn that often is likely drawn again), and kept only
// when no two of its glyphs meet (those are blended one after the other)
// and it gave what Pango paints over two grounds; other texts are painted by
// Pango. A drawing makes a few at most, so a board of thousands of numbers
// takes them on over its first drawings.
struct CoverageKey {
  const MadeFont* font;
  std::string text;
  int64_t colour;
  int32_t scale;
  bool operator==(const CoverageKey&) const = default;
};
struct CoverageKeyHash {
  size_t operator()(const CoverageKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (std::hash<const void*>{}(k.font) << 1) ^
           (std::hash<int64_t>{}(k.colour * 31 + k.scale) << 2);
  }
};

constexpr size_t CoveragesBound = 16384;
constexpr size_t CoverageBytesBound = size_t{32} << 20;
std::unordered_map<CoverageKey, Stamp, CoverageKeyHash> coverages;
// How often each text without a coverage was painted by Pango.
std::unordered_map<CoverageKey, int, CoverageKeyHash> coveragesSeen;
size_t coverageBytes = 0;
constexpr size_t CoverageBytesSweep = size_t{1} << 20;
size_t coveragesKept = 0;  // the bytes the last sweep kept
constexpr size_t CoveragesPerDrawing = 8;
constexpr int CoverageSightings = 3;  // the drawing of a text that makes its coverage
size_t coveragesMade = 0;             // in the drawing coveragesMadeIn
uint64_t coveragesMadeIn = 0;

// The box a text's ink may reach, in board pixels from its place.
struct InkBox {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

InkBox InkOf(PangoLayout* layout) {
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  constexpr int32_t margin = 2;
  return {ink.x - margin, ink.y - margin, ink.width + 2 * margin, ink.height + 2 * margin};
}

// Paints the text as PaintText does, with its place at board pixel (x, y)
// of the cairo context's surface.
void PaintGlyphs(cairo_t* cr, PangoLayout* layout, int32_t x, int32_t y) {
  UpdateContextFor(cr);
  const double wide = 1 << 16;
  cairo_rectangle(cr, -wide, y, 2 * wide, CurrentFont().lineHeight);
  cairo_clip(cr);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

// Whether the stamp of the text pressed over a ground gives what Pango
// paints over it, for each of two grounds of varied pixels (so that every
// pixel the text covers is tried under several values).
bool PressesAsPangoPaints(const Stamp& stamp, PangoLayout* layout, const InkBox& ink,
                          Colour colour) {
  const int32_t s = raster.scale, width = ink.width * s, height = ink.height * s;
  uint32_t seed = 0x9e3779b9u;
  const auto ground = [&](uint32_t pattern) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return SurfacePtr();
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    uint32_t next = pattern;
    for (int32_t row = 0; row < height; ++row) {
      auto* line = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
      for (int32_t column = 0; column < width; ++column) {
        next = next * 1664525u + 1013904223u;
        line[column] = 0xff000000u | (next >> 8);
      }
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_surface_set_device_scale(surface.get(), s, s);
    return surface;
  };
  for (int round = 0; round < 2; ++round) {
    seed = seed * 747796405u + 2891336453u;
    SurfacePtr painted = ground(seed), pressed = ground(seed);
    if (!painted || !pressed) return false;
    {
      CairoPtr cr(cairo_create(painted.get()));
      SetSource(cr.get(), colour);
      PaintGlyphs(cr.get(), layout, -ink.left, -ink.top);
    }
    cairo_surface_flush(painted.get());
    const std::vector<ClipBand> clip = std::exchange(stampClip, {});
    cairo_surface_t* target = std::exchange(raster.target, pressed.get());
    Press(stamp, 0, 0);
    raster.target = target;
    stampClip = clip;
    cairo_surface_flush(pressed.get());
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(painted.get())) *
                         static_cast<size_t>(height);
    if (std::memcmp(cairo_image_surface_get_data(painted.get()),
                    cairo_image_surface_get_data(pressed.get()), bytes) != 0)
      return false;
  }
  return true;
}

// Whether no two glyphs of the text may paint the same pixel: their ink
// boxes, a board pixel wider each way, do not meet. Glyphs that meet are
// blended one after the other, which a single coverage does not give.
bool GlyphsApart(PangoLayout* layout) {
  std::vector<cairo_rectangle_int_t> boxes;
  bool apart = true;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (!run) continue;
    PangoRectangle extents;
    pango_layout_iter_get_run_extents(iter, nullptr, &extents);
    const int baseline = pango_layout_iter_get_baseline(iter);
    int x = extents.x;
    for (int i = 0; i < run->glyphs->num_glyphs && apart; ++i) {
      const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
      PangoRectangle ink;
      pango_font_get_glyph_extents(run->item->analysis.font, glyph.glyph, &ink, nullptr);
      const int left = x + glyph.geometry.x_offset + ink.x;
      const int top = baseline + glyph.geometry.y_offset + ink.y;
      x += glyph.geometry.width;
      if (ink.width <= 0 || ink.height <= 0) continue;
      const int l = PANGO_PIXELS_FLOOR(left) - 1, t = PANGO_PIXELS_FLOOR(top) - 1;
      const cairo_rectangle_int_t box{l, t, PANGO_PIXELS_CEIL(left + ink.width) + 1 - l,
                                      PANGO_PIXELS_CEIL(top + ink.height) + 1 - t};
      for (const cairo_rectangle_int_t& other : boxes)
        if (box.x < other.x + other.width && other.x < box.x + box.width &&
            box.y < other.y + other.height && other.y < box.y + box.height)
          apart = false;
      boxes.push_back(box);
    }
  } while (apart && pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return apart;
}

Stamp MakeCoverage(PangoLayout* layout, const InkBox& ink, Colour colour) {
  Stamp made;
  if (ink.width <= 2 * 2 || ink.height <= 2 * 2 || ink.width > StampSideBound ||
      ink.height > StampSideBound) {
    made.made = false;
    return made;
  }
  AddLayer(made, ink.width, ink.height, colour,
           [&](cairo_t* cr) { PaintGlyphs(cr, layout, -ink.left, -ink.top); });
  if (!made.made) return made;
  StampLayer& layer = made.layers.front();
  layer.glyphs = true;
  layer.pixel |= 0xff000000u;  // the colour as a glyph's source, opaque
  // Ink on the box's edge may reach past it; then the box holds not all.
  const int32_t s = raster.scale;
  made.made = !layer.runs.empty() && made.left > 0 && made.top > 0 && made.right < ink.width * s &&
              made.bottom < ink.height * s && GlyphsApart(layout) &&
              PressesAsPangoPaints(made, layout, ink, colour);
  // A text painted by Pango keeps only the note that it is.
  if (!made.made) made.layers.clear();
  return made;
}

// Lets go of the coverages the last two drawings did not use, as Sweep does
// the stamps.
void SweepCoverages() {
  EraseUnused(coverages, coverageBytes, BytesOf);
  if (coverageBytes > CoverageBytesBound || coverages.size() >= CoveragesBound) {
    coverages.clear();
    coverageBytes = 0;
  }
  coveragesKept = coverageBytes;
}

// The kept coverage of the text in the current font and `colour`; null the
// first times, or when the text is painted by Pango.
const Stamp* CoverageFor(PangoLayout* layout, const std::string& text, const InkBox& ink,
                         Colour colour) {
  CoverageKey key{&CurrentFont(), text, colour, raster.scale};
  auto found = coverages.find(key);
  if (found != coverages.end()) {
    found->second.used = drawing;
    return found->second.made ? &found->second : nullptr;
  }
  if (coveragesSeen.size() >= CoveragesBound) coveragesSeen.clear();
  if (++coveragesSeen[key] < CoverageSightings) return nullptr;
  if (coveragesMadeIn != drawing) coveragesMade = 0;
  coveragesMadeIn = drawing;
  if (coveragesMade >= CoveragesPerDrawing) return nullptr;
  ++coveragesMade;
  if (SweepDue(coverageBytes, CoverageBytesSweep, coveragesKept) ||
      coverages.size() >= CoveragesBound)
    SweepCoverages();
  coveragesSeen.erase(key);
  Stamp& made = coverages.emplace(std::move(key), MakeCoverage(layout, ink, colour)).first->second;
  made.used = drawing;
  coverageBytes += BytesOf(made);
  return made.made ? &made : nullptr;
}

// Paints the text from its coverage with its place at board pixel (x, y);
// false, having painted nothing, when it has none or would reach past the
// buffer.
bool PressText(PangoLayout* layout, const std::string& text, int32_t x, int32_t y, Colour colour) {
  const InkBox ink = InkOf(layout);
  if (!Inside(int64_t{x} + ink.left, int64_t{y} + ink.top, ink.width, ink.height)) return false;
  const Stamp* coverage = CoverageFor(layout, text, ink, colour);
  if (!coverage) return false;
  Press(*coverage, int64_t{x} + ink.left, int64_t{y} + ink.top);
  return true;
}

}  // namespace

void rasterpaint::SetReuse(bool on) { reuseWork = on; }

void rasterpaint::SetStampClip(const cairo_region_t* clip) {
  stampClip.clear();
  if (!clip) return;
  const int64_t s = raster.scale;
  for (int i = 0; i < cairo_region_num_rectangles(clip); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip, i, &r);
    // A region's rectangles come in bands of rows, top to bottom, the
    // rectangles of a band left to right.
    const int64_t top = r.y * s, bottom = (int64_t{r.y} + r.height) * s;
    if (stampClip.empty() || stampClip.back().top != top || stampClip.back().bottom != bottom)
      stampClip.push_back({top, bottom, {}});
    stampClip.back().spans.push_back({r.x * s, (int64_t{r.x} + r.width) * s});
  }
}

size_t RasterStampBytes() { return stampBytes + coverageBytes; }

void rasterpaint::StampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline,
                               Colour fill, int32_t width) {
  const int64_t w = int64_t{x2} - x1, h = int64_t{y2} - y1;
  if (!reuseWork || w <= 0 || h <= 0 || w > StampSideBound || h > StampSideBound || width < 0 ||
      width > StampPenBound ||
      !Inside(int64_t{x1} - width - 2, int64_t{y1} - width - 2, w + 2 * (width + 2),
              h + 2 * (width + 2))) {
    Ellipse(x1, y1, x2, y2, outline, fill, width);
    return;
  }
  const int32_t pad = width + 2;
  const auto side = static_cast<int32_t>(w) + 2 * pad, tall = static_cast<int32_t>(h) + 2 * pad;
  const int32_t right = pad + static_cast<int32_t>(w), bottom = pad + static_cast<int32_t>(h);
  const StampKey key{1, w, h, width, outline, fill, raster.scale};
  const Stamp& stamp = StampFor(key, [&] {
    Stamp made;
    AddLayer(made, side, tall, fill, [&](cairo_t* cr) {
      EllipsePath(cr, pad, pad, right, bottom);
      cairo_fill(cr);
    });
    AddLayer(made, side, tall, outline, [&](cairo_t* cr) {
      EllipsePath(cr, pad, pad, right, bottom);
      cairo_set_line_width(cr, std::max(width, 1));
      cairo_stroke(cr);
    });
    return made;
  });
  if (!stamp.made) {
    Ellipse(x1, y1, x2, y2, outline, fill, width);
    return;
  }
  Press(stamp, int64_t{x1} - pad, int64_t{y1} - pad);
}

void rasterpaint::StampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour,
                            int32_t width) {
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const StampKey key{2, dx, dy, width, colour, 0, raster.scale};
  // A line is stamped the second time its shape is drawn: during a drag the
  // moving lines change shape at every step and are drawn plainly.
  const int64_t pad = width + 2;
  const bool stampable = reuseWork && (dx != 0 || dy != 0) && std::llabs(dx) <= StampSideBound &&
                         std::llabs(dy) <= StampSideBound && width >= 0 && width <= StampPenBound &&
                         Inside(std::min<int64_t>(x1, x2) - pad, std::min<int64_t>(y1, y2) - pad,
                                std::llabs(dx) + 2 * pad, std::llabs(dy) + 2 * pad);
  if (!stampable) {
    Line(x1, y1, x2, y2, colour, width);
    return;
  }
  if (stamps.find(key) == stamps.end()) {
    if (linesSeen.size() >= LinesSeenBound) linesSeen.clear();
    if (linesSeen.insert(key).second) {
      Line(x1, y1, x2, y2, colour, width);
      return;
    }
  }
  const auto ox = static_cast<int32_t>(pad + std::max<int64_t>(0, -dx));
  const auto oy = static_cast<int32_t>(pad + std::max<int64_t>(0, -dy));
  const Stamp& stamp = StampFor(key, [&] {
    Stamp made;
    AddLayer(made, static_cast<int32_t>(std::llabs(dx) + 2 * pad),
             static_cast<int32_t>(std::llabs(dy) + 2 * pad), colour, [&](cairo_t* cr) {
               LinePath(cr, ox, oy, ox + static_cast<int32_t>(dx), oy + static_cast<int32_t>(dy),
                        width);
               cairo_stroke(cr);
             });
    return made;
  });
  if (!stamp.made) {
    Line(x1, y1, x2, y2, colour, width);
    return;
  }
  Press(stamp, int64_t{x1} - ox, int64_t{y1} - oy);
}
