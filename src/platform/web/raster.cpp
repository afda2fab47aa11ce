// The raster of the web page. Drawing calls are written into a command list
// that goes to the page's thread at RasterShow; the page draws it into its
// off-screen canvas (at the device's pixel ratio, so the picture is sharp)
// and copies that onto the visible canvas. Text is measured here, on the
// calling thread, with a canvas of its own (an OffscreenCanvas in a worker),
// so a measurement never waits for the page. Every call arrives under the
// game lock (view/surface.cpp), which keeps the list in drawing order.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "platform/raster.h"
#include "platform/web/host.h"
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

// Height of the picture in board pixels, as last sized.
int32_t pictureHeight = 1;

void Add(std::initializer_list<int32_t> values) {
  commands.insert(commands.end(), values);
  if (commands.size() >= FlushLength) Flush();
}

}  // namespace

void RasterResize(int32_t width, int32_t height) {
  pictureHeight = std::max(height, 1);
  Add({OpResize, std::max(width, 1), pictureHeight});
}

void RasterClear(Colour colour) { Add({OpClear, static_cast<int32_t>(colour)}); }

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  Add({OpLine, x1, y1, x2, y2, static_cast<int32_t>(colour), std::max(width, 1)});
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  // An empty box has no ellipse.
  if (x1 == x2 || y1 == y2) return;
  Add({OpEllipse, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
       static_cast<int32_t>(outline), static_cast<int32_t>(fill), std::max(width, 1)});
}

// The page draws every call itself: it keeps neither stamps nor pictures.
void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  RasterLine(x1, y1, x2, y2, colour, width);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  RasterEllipse(x1, y1, x2, y2, outline, fill, width);
}

bool RasterKeepPicture() { return false; }
bool RasterRestorePicture() { return false; }
void RasterReuse(bool /*on*/) {}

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
  webhost::NoteText(x, y, text);
  const MadeFont& font = CurrentFont();
  commands.insert(commands.end(), {OpText, x, y, static_cast<int32_t>(colour), background ? 1 : 0,
                                   static_cast<int32_t>(background.value_or(0)), font.id});
  PutText(Utf8OrLatin1(text));
  if (commands.size() >= FlushLength) Flush();
}

TextSize RasterTextSize(const std::string& text) {
  const MadeFont& font = CurrentFont();
  return {Measure(font.css, Utf8OrLatin1(text), nullptr, 0), font.textHeight};
}

int32_t RasterHeight() { return pictureHeight; }

int32_t RasterLineHeight() { return CurrentFont().lineHeight; }

void RasterShow() {
  webhost::NoteShown();
  commands.push_back(OpShow);
  Flush();
}
