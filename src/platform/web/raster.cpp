// The raster of the web page. A drawing of many calls for the screen's
// pixels (see PixelsWanted) is drawn here, on the calling thread, into
// pixels at the device's pixel ratio (web/pixels.h): circles and lines seen
// before are pressed from their kept coverage, and each glyph is drawn once
// per font, colour and place within a pixel by a canvas of this thread (an
// OffscreenCanvas in a worker) and kept as a coverage mask. The calls are
// listed and painted at RasterShow, only where they differ from the last
// picture's; those pixels go to the page, a box for each band of rows, and
// it puts each on its canvas in one call (page/raster-pixels.js). Other
// drawings, the first picture and a picture too large for the program's
// memory are drawn by the page: the drawing calls are then written into a
// command list that goes to the page at RasterShow, and the page draws it
// into its off-screen canvas and copies that onto the visible one. Text is
// measured here with this thread's canvas, so a measurement never waits for
// the page. Every call arrives under the game lock (view/surface.cpp), which
// keeps the drawing in order.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/utf8.h"
#include "platform/picture/call_list.h"
#include "platform/picture/damage_grid.h"
#include "platform/raster.h"
#include "platform/web/host.h"
#include "platform/web/pixels.h"
#include "view/font.h"

namespace {

// Operation codes the page's drawing knows (page/vennix-page.js).
enum Op : int32_t {
  OpResize = 1,
  OpClear = 2,
  OpLine = 3,
  OpEllipse = 4,
  OpFont = 5,
  OpText = 6,
  OpShow = 7,
  OpPixels = 8,
  OpPlace = 9,
};

// Text sizes are worked out as on a display of 96 pixels per inch, the
// resolution the Windows program assumes (16 pixels for 12 points, 27 for 20).
constexpr int32_t TextDpi = 96;

// A list that grew this long without a show goes to the page anyway.
constexpr size_t FlushLength = 1 << 20;

struct MadeFont {
  Font font;
  int32_t id = 0;
  std::string css;  // the page's font text, e.g. 700 16px "Tahoma", ...
  int32_t ascent = 0;
  int32_t textHeight = 0;  // ascent + descent
  int32_t lineHeight = 0;  // the canvas knows no line gap: the text height
};

std::vector<std::unique_ptr<MadeFont>> fonts;
MadeFont* current = nullptr;
std::vector<int32_t> commands;

int32_t FontPixels(const Font& font) {
  return std::max(-FontCharacterHeight(TextDpi, font.points), 1);
}

// Tahoma where the machine has it; else DejaVu Sans, the face the Linux
// program draws with, and else the browser's bold sans-serif.
std::string FontCss(const Font& font) {
  const int32_t pixels = FontPixels(font);
  std::string face;
  for (char c : font.face)
    if (c != '"' && c != '\\') face += c;
  return std::to_string(std::clamp(font.weight, 100, 900)) + " " + std::to_string(pixels) +
         "px \"" + face + "\", \"DejaVu Sans\", sans-serif";
}

void PutText(const std::string& utf8) {
  commands.push_back(static_cast<int32_t>(utf8.size()));
  for (unsigned char c : utf8) commands.push_back(c);
}

// Width of the text in the font: each character advances by its own width
// rounded to whole pixels, as a font engine that hints its metrics lays text
// out (so the page places text as the Linux program does); the font's ascent
// and descent (of `pixels` em size, named so in `css`), rounded up as such an
// engine rounds them, when `metrics` is given. On this thread's own measuring
// canvas; the page draws by the same rule.
int32_t Measure(const std::string& css, const std::string& text, int32_t* metrics, int32_t pixels) {
  return EM_ASM_INT(
      {
        var g = globalThis;
        if (!g.vennixMeasure) {
          var canvas = typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(1, 1)
                                                             : document.createElement('canvas');
          g.vennixMeasure = canvas.getContext('2d');
          g.vennixAdvances = new Map();
        }
        var c = g.vennixMeasure;
        var font = UTF8ToString($0);
        c.font = font;
        if ($2) {
          // The browser rounds these to whole pixels: read at 64 times the
          // size, they come in 64ths of a pixel, which are then rounded up.
          c.font = font.replace(" " + $3 + "px ", " " + $3 * 64 + "px ");
          var m = c.measureText("M");
          var ascent = m.fontBoundingBoxAscent != undefined ? m.fontBoundingBoxAscent : $3 * 60;
          var descent = m.fontBoundingBoxDescent != undefined ? m.fontBoundingBoxDescent : $3 * 15;
          HEAP32[$2 >> 2] = Math.ceil(ascent / 64);
          HEAP32[($2 >> 2) + 1] = Math.ceil(descent / 64);
          c.font = font;
        }
        var advances = g.vennixAdvances.get(font);
        if (!advances) g.vennixAdvances.set(font, advances = new Map());
        var width = 0;
        for (var ch of UTF8ToString($1)) {
          var a = advances.get(ch);
          if (a == undefined) advances.set(ch, a = Math.round(c.measureText(ch).width));
          width += a;
        }
        return width;
      },
      css.c_str(), text.c_str(), metrics, pixels);
}

MadeFont& CurrentFont() {
  if (current == nullptr) RasterSelectFont(Font{"Tahoma", 12, 700});
  return *current;
}

void Flush() {
  if (commands.empty()) return;
  const size_t bytes = commands.size() * sizeof(int32_t);
  auto* copy = static_cast<int32_t*>(std::malloc(bytes));
  if (copy == nullptr) {
    commands.clear();
    return;
  }
  std::memcpy(copy, commands.data(), bytes);
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.draw(HEAP32, $0 >> 2, $1);
        _free($0);
      },
      copy, static_cast<int32_t>(commands.size()));
  commands.clear();
}

// Size of the picture in board pixels, as last sized.
int32_t pictureWidth = 1, pictureHeight = 1;

// ---- Pixels ---------------------------------------------------------------

// Device pixels of the largest picture drawn here: its pixels must fit the
// program's memory beside the game and the copies sent to the page.
constexpr int64_t LargestPixels = int64_t{4200} * 1000;

struct FreeBuffer {
  void operator()(uint32_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<uint32_t[], FreeBuffer>;

Buffer NewBuffer(int64_t pixels) {
  return Buffer(static_cast<uint32_t*>(std::malloc(static_cast<size_t>(pixels) * 4)));
}

struct Picture {
  bool on = false;         // drawn here (else by the page's commands)
  double scale = 1;        // device pixels per board pixel
  webpixels::Image image;  // the picture being drawn
  Buffer pixels;           // image.pixels
  bool sentValid = false;  // the page holds the picture but for `unsent`
  // Device pixels painted since the last show (they may differ from the
  // page's picture).
  std::vector<webpixels::Clip> unsent;
};

Picture raster;

// Off, every call does its work afresh (see RasterReuse): shapes and glyphs
// are made anew and the whole picture goes to the page at every show.
std::atomic<bool> reuseWork{true};

// The device's pixels per board pixel, as the page has it.
double PagePixelRatio() {
  const double ratio = MAIN_THREAD_EM_ASM_DOUBLE({ return VennixPage.pixelRatio(); });
  return std::isfinite(ratio) && ratio > 0 ? std::min(ratio, 16.0) : 1.0;
}

// A board coordinate on the device (a pixel's left or top edge).
double Device(double boardPixels) { return boardPixels * raster.scale; }
int64_t DeviceEdge(double boardPixels) { return std::llround(Device(boardPixels)); }

// Masks of shapes and glyphs, kept by what makes them; emptied when they
// grow past their bound.
constexpr size_t MasksBound = 8192;
constexpr size_t MaskBytesBound = size_t{24} << 20;

using MaskKey = std::array<int64_t, 8>;
struct MaskKeyHash {
  size_t operator()(const MaskKey& k) const {
    size_t h = 0;
    for (int64_t v : k) h = h * 1000003u ^ std::hash<int64_t>{}(v);
    return h;
  }
};

struct KeptMask {
  webpixels::Mask mask;
  int32_t left = 0, top = 0;          // place of the mask's origin from the shape's
  int32_t inkLeft = 0, inkRight = 0;  // a glyph's columns, from its mask's origin
};

std::unordered_map<MaskKey, KeptMask, MaskKeyHash> masks;
std::unordered_set<MaskKey, MaskKeyHash> linesSeen;
size_t maskBytes = 0;
KeptMask scratch;  // the mask of a shape not kept

// The mask for `key`, made by `make` when it is not kept (or reuse is off).
template <typename Make>
const KeptMask& MaskFor(const MaskKey& key, bool keep, Make make) {
  if (!reuseWork || !keep) {
    make(scratch);
    return scratch;
  }
  auto found = masks.find(key);
  if (found != masks.end()) return found->second;
  if (masks.size() >= MasksBound || maskBytes > MaskBytesBound) {
    masks.clear();
    linesSeen.clear();
    maskBytes = 0;
  }
  KeptMask& made = masks[key];
  make(made);
  maskBytes += made.mask.coverage.size() + made.mask.runs.size() * sizeof(webpixels::Mask::Run);
  return made;
}

// While a part of the picture is made again, the pixels presses are kept to.
const webpixels::Bands* repaintWithin = nullptr;

// And, while a line is made again, the device rows it is kept to: those of
// its pieces that reach the damage.
struct Rows {
  int32_t top = 0, bottom = 0;
};
const std::vector<Rows>* repaintRows = nullptr;

void PressMask(const webpixels::Mask& mask, int64_t x, int64_t y, uint32_t pixel,
               webpixels::Clip clip) {
  if (!repaintRows) {
    webpixels::Press(raster.image, mask, x, y, pixel, clip, repaintWithin);
    return;
  }
  for (const Rows& rows : *repaintRows)
    webpixels::Press(
        raster.image, mask, x, y, pixel,
        {clip.left, std::max(clip.top, rows.top), clip.right, std::min(clip.bottom, rows.bottom)},
        repaintWithin);
}
void PressMask(const webpixels::Mask& mask, int64_t x, int64_t y, uint32_t pixel) {
  PressMask(mask, x, y, pixel, {0, 0, raster.image.width, raster.image.height});
}

// Fixed-point place of a device coordinate within its pixel, for the keys.
int64_t Phase(double device) { return std::llround((device - std::floor(device)) * 4096); }

// A whole-pixel origin near the shape, and the shape's place from it.
struct Place {
  int64_t origin;
  double offset;
};
Place PlaceOf(double device) {
  const double origin = std::floor(device);
  return {static_cast<int64_t>(origin), device - origin};
}

void PixelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width,
               bool stamp) {
  // Pixel (x, y) is the square from x to x + 1; its centre carries the line.
  const Place ax = PlaceOf(Device(x1 + 0.5)), ay = PlaceOf(Device(y1 + 0.5));
  const double bx = Device(x2 + 0.5) - static_cast<double>(ax.origin);
  const double by = Device(y2 + 0.5) - static_cast<double>(ay.origin);
  const double pen = Device(std::max(width, 1));
  // The mask is the shape's alone: a line that changes colour (as it comes
  // to cross or no longer) keeps it.
  const MaskKey key{2, int64_t{x2} - x1,        int64_t{y2} - y1,        width,
                    0, Phase(Device(x1 + 0.5)), Phase(Device(y1 + 0.5)), 0};
  // A line is kept the second time its shape is drawn: during a drag the
  // moving lines change shape at every step.
  bool keep = stamp && reuseWork;
  if (keep && masks.find(key) == masks.end()) {
    if (linesSeen.size() >= 4 * MasksBound) linesSeen.clear();
    keep = !linesSeen.insert(key).second;
  }
  const KeptMask& made = MaskFor(key, keep, [&](KeptMask& m) {
    webpixels::LineMask(m.mask, ax.offset, ay.offset, bx, by, pen);
  });
  PressMask(made.mask, ax.origin, ay.origin, webpixels::PixelOf(colour));
}

void PixelEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                  int32_t width, bool stamp) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  const Place cx = PlaceOf(Device((left + right) / 2)), cy = PlaceOf(Device((top + bottom) / 2));
  const double rx = Device((right - left) / 2), ry = Device((bottom - top) / 2);
  const double pen = Device(std::max(width, 1));
  const int64_t w = static_cast<int64_t>(right - left), h = static_cast<int64_t>(bottom - top);
  // The fill, then the outline over it.
  const MaskKey fillKey{
      1, w, h, 0, 0, Phase(Device((left + right) / 2)), Phase(Device((top + bottom) / 2)), 0};
  const KeptMask& inside = MaskFor(fillKey, stamp, [&](KeptMask& m) {
    webpixels::EllipseFillMask(m.mask, cx.offset, cy.offset, rx, ry);
  });
  PressMask(inside.mask, cx.origin, cy.origin, webpixels::PixelOf(fill));
  const MaskKey outlineKey{3, w, h, width, 0, fillKey[5], fillKey[6], 0};
  const KeptMask& ring = MaskFor(outlineKey, stamp, [&](KeptMask& m) {
    webpixels::EllipseOutlineMask(m.mask, cx.offset, cy.offset, rx, ry, pen);
  });
  PressMask(ring.mask, cx.origin, cy.origin, webpixels::PixelOf(outline));
}

// Each character's advance in whole pixels, kept by font: the same widths
// RasterTextSize measures.
std::unordered_map<uint64_t, int32_t> advances;

// A character's bytes (one to four) as one number.
uint32_t CodeOf(const std::string& character) {
  uint32_t code = 0;
  for (unsigned char c : character) code = code << 8 | c;
  return code;
}

int32_t Advance(const MadeFont& font, const std::string& character) {
  const uint64_t key = uint64_t{static_cast<uint32_t>(font.id)} << 32 | CodeOf(character);
  auto found = advances.find(key);
  if (found != advances.end()) return found->second;
  const int32_t a = Measure(font.css, character, nullptr, 0);
  if (advances.size() >= 4 * MasksBound) advances.clear();
  advances.emplace(key, a);
  return a;
}

// The glyph of `character` in the font and colour with its baseline's
// origin at (fx, fy) within a pixel, drawn by this thread's canvas at the
// picture's scale: an alpha mask of width x height whose pixel (left, top)
// holds that origin.
void MakeGlyph(KeptMask& made, const MadeFont& font, const std::string& character, Colour colour,
               double fx, double fy) {
  auto* glyph = reinterpret_cast<int32_t*>(static_cast<uintptr_t>(EM_ASM_INT(
      {
        var g = globalThis;
        if (!g.vennixGlyphs) {
          var canvas = typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(64, 64)
                                                             : document.createElement('canvas');
          g.vennixGlyphs = canvas.getContext('2d', {willReadFrequently : true});
        }
        var c = g.vennixGlyphs;
        // (One name to a statement: the preprocessor takes a comma between
        // two as the end of this code.)
        var font = UTF8ToString($0);
        var ch = UTF8ToString($1);
        var ratio = $2;
        var colour = $5;
        c.font = font;
        var m = c.measureText(ch);
        var size = $6;
        var l = Math.ceil((m.actualBoundingBoxLeft || 0) * ratio) + 2;
        var r = Math.ceil((m.actualBoundingBoxRight || size) * ratio) + 3;
        var up = Math.ceil((m.actualBoundingBoxAscent || size) * ratio) + 2;
        var down = Math.ceil((m.actualBoundingBoxDescent || size) * ratio) + 3;
        var w = Math.max(1, l + r);
        var h = Math.max(1, up + down);
        if (c.canvas.width < w || c.canvas.height < h) {
          c.canvas.width = Math.max(c.canvas.width, w);
          c.canvas.height = Math.max(c.canvas.height, h);
        }
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.clearRect(0, 0, w, h);
        c.setTransform(ratio, 0, 0, ratio, l + $3, up + $4);
        c.font = font;
        c.fillStyle = 'rgb(' + (colour & 255) + ',' + ((colour >>> 8) & 255) + ',' +
                      ((colour >>> 16) & 255) + ')';
        c.textBaseline = 'alphabetic';
        c.fillText(ch, 0, 0);
        var d = c.getImageData(0, 0, w, h).data;
        var p = _malloc(16 + w * h);
        if (!p) return 0;
        HEAP32[p >> 2] = w;
        HEAP32[(p >> 2) + 1] = h;
        HEAP32[(p >> 2) + 2] = l;
        HEAP32[(p >> 2) + 3] = up;
        for (var k = 0; k < w * h; k++) HEAPU8[p + 16 + k] = d[4 * k + 3];
        return p;
      },
      font.css.c_str(), character.c_str(), raster.scale, fx, fy, static_cast<int32_t>(colour),
      FontPixels(font.font))));
  if (glyph == nullptr) {
    made.mask = {};
    made.inkLeft = made.inkRight = 0;
    return;
  }
  webpixels::AlphaMask(made.mask, reinterpret_cast<const uint8_t*>(glyph + 4), glyph[0], glyph[1]);
  made.left = -glyph[2];
  made.top = -glyph[3];
  made.inkLeft = made.inkRight = 0;
  for (size_t i = 0; i < made.mask.runs.size(); ++i) {
    const webpixels::Mask::Run& run = made.mask.runs[i];
    made.inkLeft = i == 0 ? run.column : std::min(made.inkLeft, run.column);
    made.inkRight = std::max(made.inkRight, run.column + run.length);
  }
  std::free(glyph);
}

// The code points of UTF-8 text, each as its own bytes.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// A text's characters and where each begins, from its x, in board pixels.
struct LaidText {
  std::vector<std::string> characters;
  std::vector<int32_t> at;
  int32_t width = 0;
};

LaidText LayOut(const std::string& text, const MadeFont& font) {
  LaidText laid;
  laid.characters = Characters(Utf8OrLatin1(text));
  for (const std::string& ch : laid.characters) {
    laid.at.push_back(laid.width);
    laid.width += Advance(font, ch);
  }
  return laid;
}

// Calls `each` with every glyph of the text at (x, y) and the device pixel
// its mask's origin goes to.
template <typename Each>
void ForGlyphs(const LaidText& laid, int32_t x, int32_t y, Colour colour, const MadeFont& font,
               Each each) {
  const double baseline = Device(int64_t{y} + font.ascent);
  const Place py = PlaceOf(baseline);
  for (size_t i = 0; i < laid.characters.size(); ++i) {
    const std::string& character = laid.characters[i];
    if (character == " ") continue;
    const Place px = PlaceOf(Device(int64_t{x} + laid.at[i]));
    const uint32_t code = CodeOf(character);
    // Within a pixel, glyphs are placed to a quarter pixel.
    const double fx = std::floor(px.offset * 4) / 4, fy = std::floor(py.offset * 4) / 4;
    const MaskKey key{
        4, font.id, code, colour, static_cast<int64_t>(fx * 4), static_cast<int64_t>(fy * 4), 0, 0};
    const KeptMask& glyph =
        MaskFor(key, true, [&](KeptMask& m) { MakeGlyph(m, font, character, colour, fx, fy); });
    each(glyph, px.origin + glyph.left, py.origin + glyph.top);
  }
}

void PixelText(int32_t x, int32_t y, const std::string& text, Colour colour,
               std::optional<Colour> background, const MadeFont& font) {
  const LaidText laid = LayOut(text, font);
  // One line, nothing past the right edge.
  const webpixels::Clip clip{
      0, static_cast<int32_t>(std::clamp<int64_t>(DeviceEdge(y), INT32_MIN, INT32_MAX)),
      raster.image.width,
      static_cast<int32_t>(
          std::clamp<int64_t>(DeviceEdge(int64_t{y} + font.lineHeight), INT32_MIN, INT32_MAX))};
  if (background) {
    webpixels::BoxMask(scratch.mask, Device(x), Device(y), Device(int64_t{x} + laid.width),
                       Device(int64_t{y} + font.textHeight));
    PressMask(scratch.mask, 0, 0, webpixels::PixelOf(*background), clip);
  }
  const uint32_t pixel = webpixels::PixelOf(colour);
  ForGlyphs(laid, x, y, colour, font, [&](const KeptMask& glyph, int64_t left, int64_t top) {
    PressMask(glyph.mask, left, top, pixel, clip);
  });
}

// The board pixels the text may paint: its background and its glyphs' ink
// (their masks made here as painting makes them), within its line.
picture::Box PixelTextBox(int32_t x, int32_t y, const std::string& text, Colour colour,
                          std::optional<Colour> background, const MadeFont& font) {
  const LaidText laid = LayOut(text, font);
  int64_t left = INT64_MAX, right = INT64_MIN;
  if (background) left = x, right = int64_t{x} + laid.width;
  const auto board = [](int64_t device, double (*round)(double)) {
    return static_cast<int64_t>(round(static_cast<double>(device) / raster.scale));
  };
  ForGlyphs(laid, x, y, colour, font, [&](const KeptMask& glyph, int64_t originX, int64_t) {
    if (glyph.inkLeft >= glyph.inkRight) return;
    left = std::min(left, board(originX + glyph.inkLeft, std::floor));
    right = std::max(right, board(originX + glyph.inkRight, std::ceil));
  });
  if (left >= right) return {x, y, x, y};
  return {left, y, right, int64_t{y} + font.lineHeight};
}

// The boxes of texts drawn before, by font, colour, background, text and
// place: a drawing of many numbers finds most where they were (let go, as
// the masks are, when the pixel ratio changes).
struct TextBoxKey {
  const MadeFont* font;
  Colour colour;
  bool background;
  int32_t x, y;
  std::string text;
  bool operator==(const TextBoxKey&) const = default;
};
struct TextBoxKeyHash {
  size_t operator()(const TextBoxKey& k) const {
    return std::hash<std::string>{}(k.text) ^
           (std::hash<int64_t>{}((int64_t{k.x} << 32) ^ k.y ^ (int64_t{k.colour} << 1)) * 31);
  }
};
std::unordered_map<TextBoxKey, picture::Box, TextBoxKeyHash> textBoxes;

picture::Box KeptTextBox(int32_t x, int32_t y, const std::string& text, Colour colour,
                         std::optional<Colour> background, const MadeFont& font) {
  if (!reuseWork) return PixelTextBox(x, y, text, colour, background, font);
  TextBoxKey key{&font, colour, background.has_value(), x, y, text};
  auto found = textBoxes.find(key);
  if (found != textBoxes.end()) return found->second;
  if (textBoxes.size() >= 4 * MasksBound) textBoxes.clear();
  const picture::Box box = PixelTextBox(x, y, text, colour, background, font);
  textBoxes.emplace(std::move(key), box);
  return box;
}

// ---- The picture's calls --------------------------------------------------
// The calls of a picture drawn here are listed (picture/call_list.h) and
// painted at its show: where the list differs from the last picture's, the
// damage is filled with the clear's colour and every call that reaches into
// it pressed within it, which gives each pixel there what painting the whole
// list gives it (every shape and glyph is a mask pressed pixel by pixel). The
// page is sent only the damaged pixels, in a box for each band of rows.

// A board box as the device pixels it touches, cut to the picture.
webpixels::Clip DeviceBox(const picture::Box& box) {
  const auto at = [](int64_t board, double (*round)(double), int32_t side) {
    return static_cast<int32_t>(
        std::clamp<double>(round(static_cast<double>(board) * raster.scale), 0, side));
  };
  const int32_t w = raster.image.width, h = raster.image.height;
  return {at(box.left, std::floor, w), at(box.top, std::floor, h), at(box.right, std::ceil, w),
          at(box.bottom, std::ceil, h)};
}

// Device pixels a side of a line's pieces in the damage (the desktop
// rasters' picture::LinePiece is longer).
constexpr int64_t PageLinePiece = 16;

class PixelPainter : public picture::Painter {
 public:
  picture::Bounds BufferBounds() const override {
    // A line damages only the pixels its mask may touch, in pieces short
    // enough that a slanting line's boxes lie close along it.
    return {pictureWidth, pictureHeight,
            static_cast<int32_t>(std::clamp<double>(std::ceil(raster.scale), 1, 16)), PageLinePiece,
            webpixels::LineMaskFringe / raster.scale};
  }

  void Paint(const picture::Call& call) override {
    using Kind = picture::Call::Kind;
    switch (call.kind) {
      case Kind::Clear: webpixels::Fill(raster.image, webpixels::PixelOf(call.colour)); break;
      case Kind::Line:
      case Kind::StampLine:
        PixelLine(call.x1, call.y1, call.x2, call.y2, call.colour, call.width,
                  call.kind == Kind::StampLine);
        break;
      case Kind::Ellipse:
      case Kind::StampEllipse:
        PixelEllipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill, call.width,
                     call.kind == Kind::StampEllipse);
        break;
      case Kind::Text:
        PixelText(call.x1, call.y1, call.text, call.colour, call.background,
                  *static_cast<const MadeFont*>(call.font));
        break;
    }
  }

  void NewDrawing() override {}

  // The damage is held in cells of device pixels, so that its parts, one
  // row of cells after the other, are bands of whole device rows apart.
  void Repaint(const picture::Boxes& boxes, const std::vector<picture::Call>& wanted) override {
    const picture::Bounds bounds = BufferBounds();
    const picture::Bounds device{raster.image.width, raster.image.height, 1};
    picture::Boxes onDevice;
    onDevice.reserve(boxes.size());
    for (const picture::Box& box : boxes) onDevice.push_back(Board(DeviceBox(box)));
    const picture::DamageGrid grid(device, onDevice);
    webpixels::Bands bands;
    const uint32_t ground = webpixels::PixelOf(wanted.front().colour);
    for (const picture::Box& part : grid.Parts()) {
      const webpixels::Clip clip = Clip(part);
      if (bands.empty() || bands.back().top != clip.top)
        bands.push_back({clip.top, clip.bottom, {}});
      bands.back().spans.push_back({clip.left, clip.right});
      webpixels::Fill(raster.image, ground, clip);
      raster.unsent.push_back(clip);
    }
    repaintWithin = &bands;
    const auto reaches = [&](const picture::Box& box) {
      return !box.Empty() && grid.Reaches(Board(DeviceBox(box)));
    };
    std::vector<Rows> rows;
    for (const picture::Call& call : wanted) {
      if (call.kind == picture::Call::Kind::Clear || !reaches(call.box)) continue;
      if (call.kind == picture::Call::Kind::Line || call.kind == picture::Call::Kind::StampLine) {
        // A long line crosses the damage in a few places: it is pressed
        // only in the rows of the pieces there. The pieces run along the
        // line, up or down, so rows that meet are those of the last.
        rows.clear();
        picture::AnyPiece(call, bounds, [&](const picture::Box& piece) {
          if (!reaches(piece)) return false;
          const webpixels::Clip device = DeviceBox(piece);
          Rows* last = rows.empty() ? nullptr : &rows.back();
          if (last && device.top <= last->bottom && device.bottom >= last->top)
            *last = {std::min(last->top, device.top), std::max(last->bottom, device.bottom)};
          else
            rows.push_back({device.top, device.bottom});
          return false;
        });
        if (rows.empty()) continue;
        repaintRows = &rows;
        Paint(call);
        repaintRows = nullptr;
      } else {
        Paint(call);  // its box is its only piece
      }
    }
    repaintWithin = nullptr;
  }

  void Changed(const picture::Boxes& boxes) override {
    for (const picture::Box& box : boxes) raster.unsent.push_back(DeviceBox(box));
  }

 private:
  static picture::Box Board(const webpixels::Clip& c) { return {c.left, c.top, c.right, c.bottom}; }
  static webpixels::Clip Clip(const picture::Box& b) {
    return {static_cast<int32_t>(b.left), static_cast<int32_t>(b.top),
            static_cast<int32_t>(b.right), static_cast<int32_t>(b.bottom)};
  }
};

PixelPainter painter;
picture::CallList calls(painter);

// The pixel ratio the kept masks and text boxes were made at (the page may
// have drawn in between, at another).
double masksScale = 1;

// Makes the picture width x height board pixels at the page's pixel ratio,
// keeping the old picture's top-left part; false when it does not fit.
bool PixelResize(int32_t width, int32_t height, double scale) {
  const int64_t w = std::max<int64_t>(std::llround(width * scale), 1);
  const int64_t h = std::max<int64_t>(std::llround(height * scale), 1);
  if (w * h > LargestPixels) return false;
  // The same size again keeps the picture as it is.
  if (raster.on && scale == raster.scale && w == raster.image.width && h == raster.image.height)
    return true;
  Buffer fresh = NewBuffer(w * h);
  if (!fresh) return false;
  calls.Settle();
  webpixels::Image image{fresh.get(), static_cast<int32_t>(w), static_cast<int32_t>(h)};
  webpixels::Fill(image, webpixels::PixelOf(0));
  if (raster.on) {
    const int32_t rows = std::min(image.height, raster.image.height);
    const int32_t columns = std::min(image.width, raster.image.width);
    for (int32_t row = 0; row < rows; ++row)
      std::memcpy(image.pixels + int64_t{row} * image.width,
                  raster.image.pixels + int64_t{row} * raster.image.width,
                  static_cast<size_t>(columns) * 4);
  }
  // What later calls add to is that picture, not the list's.
  calls.Forget();
  // Shapes and glyphs are made in device pixels: those of another ratio do
  // not fit this one.
  if (scale != masksScale) {
    masks.clear();
    linesSeen.clear();
    textBoxes.clear();
    maskBytes = 0;
    masksScale = scale;
  }
  raster.pixels = std::move(fresh);
  raster.image = image;
  raster.scale = scale;
  raster.on = true;
  raster.sentValid = false;
  raster.unsent.clear();
  return true;
}

// Device rows to a band of the pixels sent, and the widest gap between
// damaged columns of a band that one box sent spans: a box costs a copy and
// a put on the page, each pixel of it a little more.
constexpr int32_t SentBandRows = 32;
constexpr int32_t SentGap = 64;

// Boxes round the unsent pixels, band by band, a band's damage in as many
// boxes as it has stretches of columns farther apart than SentGap.
std::vector<webpixels::Clip> UnsentBoxes() {
  // Each unsent box cut at the bands, in order of band and left column.
  struct InBand {
    int32_t band;
    webpixels::Clip clip;
  };
  std::vector<InBand> cut;
  for (const webpixels::Clip& c : raster.unsent) {
    if (c.left >= c.right || c.top >= c.bottom) continue;
    for (int32_t band = c.top / SentBandRows; band <= (c.bottom - 1) / SentBandRows; ++band)
      cut.push_back({band,
                     {c.left, std::max(c.top, band * SentBandRows), c.right,
                      std::min(c.bottom, (band + 1) * SentBandRows)}});
  }
  std::sort(cut.begin(), cut.end(), [](const InBand& a, const InBand& b) {
    return a.band != b.band ? a.band < b.band : a.clip.left < b.clip.left;
  });
  std::vector<webpixels::Clip> boxes;
  for (size_t i = 0; i < cut.size();) {
    webpixels::Clip round = cut[i].clip;
    const int32_t band = cut[i].band;
    for (++i; i < cut.size() && cut[i].band == band && cut[i].clip.left <= round.right + SentGap;
         ++i)
      round = {round.left, std::min(round.top, cut[i].clip.top),
               std::max(round.right, cut[i].clip.right),
               std::max(round.bottom, cut[i].clip.bottom)};
    boxes.push_back(round);
  }
  return boxes;
}

// Sends the pixels painted since the last show to the page (all of them when
// the page has none yet, or reuse is off), each box in a copy of its own,
// which the page frees once it has the box: the next drawing may begin at
// once, and never writes into pixels the page has not yet put on its
// canvas. A copy that cannot be made sends nothing more, and the next show
// sends the whole picture.
void PixelShow() {
  calls.Settle();
  const webpixels::Image& image = raster.image;
  std::vector<webpixels::Clip> boxes;
  if (!raster.sentValid || !reuseWork)
    boxes.push_back({0, 0, image.width, image.height});
  else
    boxes = UnsentBoxes();
  raster.unsent.clear();
  raster.sentValid = true;
  for (const webpixels::Clip& box : boxes) {
    const int32_t w = box.right - box.left, h = box.bottom - box.top;
    Buffer copy = NewBuffer(int64_t{w} * h);
    if (!copy) {
      raster.sentValid = false;
      break;
    }
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(copy.get() + int64_t{y} * w,
                  image.pixels + int64_t{box.top + y} * image.width + box.left,
                  static_cast<size_t>(w) * 4);
    commands.insert(commands.end(),
                    {OpPixels, static_cast<int32_t>(reinterpret_cast<uintptr_t>(copy.release())),
                     image.width, image.height, box.left, box.top, w, h});
  }
  Flush();
}

void Add(std::initializer_list<int32_t> values) {
  commands.insert(commands.end(), values);
  if (commands.size() >= FlushLength) Flush();
}

// The first picture is drawn by the page, from the drawing calls: making the
// pixels (the first touch of their memory) would keep it from the screen
// that much longer. The program's thread makes them at the next whole
// drawing, after the player has the board.
bool firstShown = false;
bool pixelsRefused = false;  // the picture of this size does not fit
double pageRatio = 1;        // the page's pixel ratio at the last resize
bool ratioKnown = false;     // asked since (not before the first picture: the
                             // page is busy then, and the answer would wait)

void LearnRatio() {
  if (ratioKnown) return;
  pageRatio = PagePixelRatio();
  ratioKnown = true;
}

// Which side draws. The page's canvas pays for each drawing call and for
// every device pixel of each picture (its clear and its copy to the
// screen); the program's pixels for listing the calls and making new
// shapes, and otherwise only for the device pixels of the calls that
// changed, which alone the page then puts on the screen. A drag step of
// every difficulty, on a phone's dense screen as on the desktop's, is
// faster from the program's pixels, and only a drawing of very few calls on
// a dense screen is the page's. Chosen at each clear of the picture from the
// calls since the one before, with a margin either way, so that the side
// seldom changes.
constexpr double DevicePixelsPerCall = 200000;
std::atomic<int32_t> forcedSide{0};  // 0 chosen, 1 the program, 2 the page
int32_t callsNow = 0, callsBefore = 0;

bool PixelsWanted() {
  const int32_t forced = forcedSide.load();
  if (forced != 0) return forced == 1;
  const double enough = static_cast<double>(pictureWidth) * pictureHeight * pageRatio * pageRatio /
                        DevicePixelsPerCall;
  return callsBefore >= (raster.on ? 0.8 : 1.25) * enough;
}

// The page draws from now on: it lets go of the pixels it has and sizes its
// own picture.
void ToPage() {
  if (!raster.on) return;
  calls.Forget();
  raster = Picture{};
  commands.insert(commands.end(), {OpPixels, 0, 0, 0, 0, 0, 0, 0});
  Add({OpResize, pictureWidth, pictureHeight});
}

}  // namespace

void RasterResize(int32_t width, int32_t height) {
  pictureHeight = std::max(height, 1);
  pictureWidth = std::max(width, 1);
  pixelsRefused = false;
  ratioKnown = false;
  if (firstShown) LearnRatio();
  if (firstShown && PixelsWanted()) {
    if (PixelResize(pictureWidth, pictureHeight, pageRatio)) return;
    pixelsRefused = true;
  }
  if (raster.on) {
    ToPage();
    return;
  }
  Add({OpResize, pictureWidth, pictureHeight});
}

void RasterClear(Colour colour) {
  callsBefore = callsNow;
  callsNow = 0;
  if (firstShown) {
    LearnRatio();
    if (!PixelsWanted())
      ToPage();
    else if (!raster.on && !pixelsRefused)
      pixelsRefused = !PixelResize(pictureWidth, pictureHeight, pageRatio);
  }
  if (raster.on) {
    calls.AddClear(colour);
    return;
  }
  Add({OpClear, static_cast<int32_t>(colour)});
}

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  ++callsNow;
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  if (raster.on) {
    calls.AddShape(picture::Call::Kind::Line, x1, y1, x2, y2, width, colour);
    return;
  }
  Add({OpLine, x1, y1, x2, y2, static_cast<int32_t>(colour), std::max(width, 1)});
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  ++callsNow;
  // An empty box has no ellipse.
  if (x1 == x2 || y1 == y2) return;
  if (raster.on) {
    calls.AddShape(picture::Call::Kind::Ellipse, x1, y1, x2, y2, width, outline, fill);
    return;
  }
  Add({OpEllipse, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
       static_cast<int32_t>(outline), static_cast<int32_t>(fill), std::max(width, 1)});
}

// The same shape moved by whole device pixels takes the same mask, so a kept
// one gives the pixels a fresh one would. The page's own drawing keeps none.
void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  if (x1 == x2 && y1 == y2) return;
  if (raster.on) {
    ++callsNow;
    calls.AddShape(picture::Call::Kind::StampLine, x1, y1, x2, y2, width, colour);
    return;
  }
  RasterLine(x1, y1, x2, y2, colour, width);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  if (x1 == x2 || y1 == y2) return;
  if (raster.on) {
    ++callsNow;
    calls.AddShape(picture::Call::Kind::StampEllipse, x1, y1, x2, y2, width, outline, fill);
    return;
  }
  RasterEllipse(x1, y1, x2, y2, outline, fill, width);
}

bool RasterKeepPicture() { return raster.on && calls.Keep(current); }

bool RasterRestorePicture() { return raster.on && calls.Restore(current); }

void RasterReuse(bool on) {
  calls.SetReuse(on);
  reuseWork = on;
}

// For the page's tests: off, the picture is drawn the plain way (see RasterReuse).
extern "C" EMSCRIPTEN_KEEPALIVE void vennix_raster_reuse(int on) { RasterReuse(on != 0); }

// For the page's tests and benchmarks: 1 has the program draw every picture
// (after the first), 2 the page, 0 chooses by the drawing (see PixelsWanted).
extern "C" EMSCRIPTEN_KEEPALIVE void vennix_raster_side(int side) { forcedSide = side; }

void RasterSelectFont(const Font& font) {
  for (const std::unique_ptr<MadeFont>& made : fonts) {
    if (made->font.face == font.face && made->font.points == font.points &&
        made->font.weight == font.weight) {
      current = made.get();
      return;
    }
  }
  auto made = std::make_unique<MadeFont>();
  made->font = font;
  made->id = static_cast<int32_t>(fonts.size());
  made->css = FontCss(font);
  int32_t metrics[2] = {0, 0};
  Measure(made->css, "", metrics, FontPixels(font));
  made->ascent = metrics[0];
  made->textHeight = metrics[0] + metrics[1];
  made->lineHeight = made->textHeight;
  commands.insert(commands.end(),
                  {OpFont, made->id, made->ascent, made->textHeight, made->lineHeight});
  PutText(made->css);
  current = made.get();
  fonts.push_back(std::move(made));
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  const bool boardText = webhost::NoteText(x, y, text);
  const MadeFont& font = CurrentFont();
  ++callsNow;
  if (raster.on) {
    picture::Call call = picture::Shape(picture::Call::Kind::Text, x, y, 0, 0, 0, colour);
    call.background = background;
    call.font = &font;
    call.text = text;
    call.textBox = KeptTextBox(x, y, text, colour, background, font);
    const picture::Box box = call.textBox;
    calls.Add(std::move(call), box);
    // The page is told where the board's own texts (the stats line, the
    // clock...) stand, as its drawing of the calls notes them.
    if (boardText) {
      const std::string utf8 = Utf8OrLatin1(text);
      Add({OpPlace, x, y, LayOut(text, font).width, font.textHeight});
      PutText(utf8);
    }
    return;
  }
  commands.insert(commands.end(), {OpText, x, y, static_cast<int32_t>(colour), background ? 1 : 0,
                                   static_cast<int32_t>(background.value_or(0)), font.id});
  PutText(Utf8OrLatin1(text));
  if (commands.size() >= FlushLength) Flush();
}

TextSize RasterTextSize(const std::string& text) {
  const MadeFont& font = CurrentFont();
  // The sum of the kept advances is what measuring the whole text gives.
  return {LayOut(text, font).width, font.textHeight};
}

int32_t RasterHeight() { return pictureHeight; }

int32_t RasterLineHeight() { return CurrentFont().lineHeight; }

void RasterShow() {
  webhost::NoteShown();
  if (raster.on) {
    PixelShow();
    return;
  }
  commands.push_back(OpShow);
  Flush();
  firstShown = true;
}
