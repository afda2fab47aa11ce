// The raster of the Linux surface: an RGB24 cairo image surface as the
// off-screen buffer, at the device's resolution with the board's logical
// pixels as its coordinates; lines and ellipses antialiased, so only their
// edges blend with what lies beneath and their interiors keep the board's
// exact colours; and text laid out by Pango. Every call arrives under the game lock
// (view/surface.cpp), so the Pango objects here are only ever used by one thread at a time.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/window_limits.h"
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

PangoContext* Context() {
  if (!raster.context) {
    raster.fontMap.reset(pango_cairo_font_map_new());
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

CairoPtr Draw() { return CairoPtr(cairo_create(RasterBuffer())); }

// The board's texts are ASCII; anything else that is not UTF-8 is taken as
// Latin-1, so Pango never meets invalid text.
std::string Utf8Text(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The font selected before any selection: the small board font.
MadeFont& CurrentFont() {
  if (!raster.font) RasterSelectFont(Font{"Tahoma", 12, 700});
  return *raster.font;
}

GObjectPtr<PangoLayout> Layout(const std::string& text) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(Context()));
  pango_layout_set_font_description(layout.get(), CurrentFont().description.get());
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  std::string utf8 = Utf8Text(text);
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

}  // namespace

cairo_surface_t* RasterBuffer() {
  if (!raster.buffer) raster.buffer = ScaledBuffer(1, 1);
  return raster.buffer.get();
}

const char* RasterFaceFor(const char* requested) {
  Context();
  const std::string wanted = Lower(requested);
  return std::find(raster.families.begin(), raster.families.end(), wanted) != raster.families.end()
             ? requested
             : FallbackFace;
}

int32_t RasterScale() { return raster.scale; }

int32_t RasterWidth() { return BoardPixels(cairo_image_surface_get_width(RasterBuffer())); }
int32_t RasterHeight() { return BoardPixels(cairo_image_surface_get_height(RasterBuffer())); }

void RasterSetScale(int32_t scale) {
  scale = std::clamp(scale, 1, gtkhost::LargestPictureSide);
  if (scale == raster.scale) return;
  const int32_t width = RasterWidth(), height = RasterHeight();
  raster.scale = scale;
  RasterResize(width, height);
}

void RasterResize(int32_t width, int32_t height) {
  SurfacePtr fresh = ScaledBuffer(width, height);
  // A size the machine cannot hold keeps the old picture rather than none.
  if (cairo_surface_status(fresh.get()) != CAIRO_STATUS_SUCCESS) return;
  CairoPtr cr(cairo_create(fresh.get()));
  cairo_set_source_surface(cr.get(), RasterBuffer(), 0, 0);
  cairo_paint(cr.get());
  cr.reset();
  raster.buffer = std::move(fresh);
}

void RasterClear(Colour colour) {
  CairoPtr cr = Draw();
  SetSource(cr.get(), colour);
  cairo_paint(cr.get());
}

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  CairoPtr cr = Draw();
  cairo_set_line_width(cr.get(), std::max(width, 1));
  cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
  // Pixel (x, y) is the square from x to x + 1; its centre carries the line.
  cairo_move_to(cr.get(), x1 + 0.5, y1 + 0.5);
  cairo_line_to(cr.get(), x2 + 0.5, y2 + 0.5);
  SetSource(cr.get(), colour);
  cairo_stroke(cr.get());
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // An empty box has no ellipse (and would make cairo's matrix singular).
  if (right == left || bottom == top) return;
  CairoPtr cr = Draw();
  cairo_save(cr.get());
  cairo_translate(cr.get(), (left + right) / 2, (top + bottom) / 2);
  cairo_scale(cr.get(), (right - left) / 2, (bottom - top) / 2);
  cairo_arc(cr.get(), 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr.get());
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

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  const MadeFont& font = CurrentFont();
  GObjectPtr<PangoLayout> layout = Layout(text);
  CairoPtr cr = Draw();
  pango_cairo_update_context(cr.get(), Context());
  pango_layout_context_changed(layout.get());
  // One line height below the current position, and nothing past the right
  // edge (the surface's own edge).
  cairo_rectangle(cr.get(), 0, y, RasterWidth(), font.lineHeight);
  cairo_clip(cr.get());
  if (background) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    cairo_rectangle(cr.get(), x, y, logical.width, font.textHeight);
    SetSource(cr.get(), *background);
    cairo_fill(cr.get());
  }
  SetSource(cr.get(), colour);
  cairo_move_to(cr.get(), x, y);
  pango_cairo_show_layout(cr.get(), layout.get());
}

TextSize RasterTextSize(const std::string& text) {
  const MadeFont& font = CurrentFont();
  PangoRectangle logical;
  pango_layout_get_pixel_extents(Layout(text).get(), nullptr, &logical);
  return {logical.width, font.textHeight};
}

int32_t RasterLineHeight() { return CurrentFont().lineHeight; }
