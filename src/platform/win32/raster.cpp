// The board's picture on Windows: a 32-bit DIB section selected into a memory
// DC, drawn with GDI, copied to the owner-drawn board control on WM_DRAWITEM.
// The portable surface holds the game lock around every call here.
#include <intrin.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/raster.h"
#include "platform/win32/host.h"
#include "platform/win32/text.h"
#include "view/colour.h"
#include "view/font.h"

namespace {

struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using GdiOwner = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using DcOwner = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Selects an object into a DC for one drawing call and puts the old one back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

struct Buffer {
  DcOwner dc;
  GdiOwner<HBITMAP> bitmap;
  int32_t width = 0;
  int32_t height = 0;
  // Platform fonts by face, points and weight, made at first selection.
  std::map<std::tuple<std::string, int32_t, int32_t>, GdiOwner<HFONT>> fonts;
};

Buffer buffer;

// Off, every call does its work afresh (see RasterReuse).
bool reuseWork = true;
// The line height of the selected font, asked of GDI once per selection
// while the raster reuses its work (every print asks for it twice).
int32_t keptLineHeight = -1;

GdiOwner<HBITMAP> MakeBitmap(HDC dc, int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return GdiOwner<HBITMAP>(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// The memory DC, made with a 1 x 1 buffer on first use so that drawing before
// the first resize has a place to go.
HDC Dc() {
  if (!buffer.dc) {
    buffer.dc.reset(CreateCompatibleDC(nullptr));
    buffer.bitmap = MakeBitmap(buffer.dc.get(), 1, 1);
    buffer.width = 1;
    buffer.height = 1;
    SelectObject(buffer.dc.get(), buffer.bitmap.get());
  }
  return buffer.dc.get();
}

COLORREF Ref(Colour c) { return RGB(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

// Counts the board's drawings (each starts with a clear); kept text pictures
// keep the last one that used them.
uint64_t drawing = 1;

bool TextFromPicture(int32_t x, int32_t y, const std::wstring& text, Colour colour,
                     std::optional<Colour> background);
bool FillBuffer(Colour colour);

void TextColours(HDC dc, Colour colour, std::optional<Colour> background) {
  SetTextColor(dc, Ref(colour));
  if (background) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Ref(*background));
  } else {
    SetBkMode(dc, TRANSPARENT);
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

// The font selected into the buffer's DC by RasterSelectFont.
HGDIOBJ selectedFont = nullptr;

// The buffer's pixels and row length, asked of GDI once per buffer.
struct Bits {
  uint32_t* pixels = nullptr;
  int64_t stride = 0;  // in pixels
};
Bits bufferBits;
bool bufferBitsKnown = false;

}  // namespace

void RasterResize(int32_t width, int32_t height) {
  HDC dc = Dc();
  width = std::max(width, 1);
  height = std::max(height, 1);
  GdiOwner<HBITMAP> fresh = MakeBitmap(dc, width, height);
  if (fresh) {
    DcOwner copy(CreateCompatibleDC(dc));
    {
      Selection into(copy.get(), fresh.get());
      RECT all{0, 0, width, height};
      FillRect(copy.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      BitBlt(copy.get(), 0, 0, std::min(width, buffer.width), std::min(height, buffer.height), dc,
             0, 0, SRCCOPY);
    }
    SelectObject(dc, fresh.get());
    buffer.bitmap = std::move(fresh);
    bufferBitsKnown = false;
    buffer.width = width;
    buffer.height = height;
  }
  if (BoardControl() != nullptr)
    SetWindowPos(BoardControl(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RasterClear(Colour colour) {
  ++drawing;
  HDC dc = Dc();
  if (reuseWork && FillBuffer(colour)) return;
  GdiOwner<HBRUSH> brush(CreateSolidBrush(Ref(colour)));
  RECT all{0, 0, buffer.width, buffer.height};
  FillRect(dc, &all, brush.get());
}

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  HDC dc = Dc();
  GdiOwner<HPEN> pen(CreatePen(PS_SOLID, width, Ref(colour)));
  Selection use(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  HDC dc = Dc();
  GdiOwner<HPEN> pen(CreatePen(PS_SOLID, width, Ref(outline)));
  GdiOwner<HBRUSH> brush(CreateSolidBrush(Ref(fill)));
  Selection usePen(dc, pen.get());
  Selection useBrush(dc, brush.get());
  Ellipse(dc, x1, y1, x2, y2);
}

void RasterSelectFont(const Font& font) {
  HDC dc = Dc();
  keptLineHeight = -1;
  auto key = std::make_tuple(font.face, font.points, font.weight);
  auto found = buffer.fonts.find(key);
  if (found == buffer.fonts.end()) {
    LOGFONTW description{};
    description.lfHeight = FontCharacterHeight(GetDeviceCaps(dc, LOGPIXELSY), font.points);
    description.lfWeight = font.weight;
    description.lfCharSet = 0;
    std::wstring face = WideFromUtf8(font.face);
    face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), description.lfFaceName);
    GdiOwner<HFONT> made(CreateFontIndirectW(&description));
    if (!made) return;
    found = buffer.fonts.emplace(key, std::move(made)).first;
  }
  SelectObject(dc, found->second.get());
  selectedFont = found->second.get();
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  HDC dc = Dc();
  std::wstring wide = WideFromUtf8(text);
  if (reuseWork && TextFromPicture(x, y, wide, colour, background)) return;
  TextColours(dc, colour, background);
  RECT clip{x, y, buffer.width, y + RasterLineHeight()};
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

TextSize RasterTextSize(const std::string& text) {
  std::wstring wide = WideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(Dc(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

int32_t RasterHeight() {
  Dc();
  return buffer.height;
}

int32_t RasterLineHeight() {
  if (keptLineHeight >= 0 && reuseWork) return keptLineHeight;
  TEXTMETRICW metrics{};
  GetTextMetricsW(Dc(), &metrics);
  keptLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  return keptLineHeight;
}

// ---- Reused work ---------------------------------------------------------
// Pens and brushes are made once per colour and width, and a circle is
// copied from a stamp: the pixels Ellipse painted on a scratch bitmap, found
// by drawing it there on two different backgrounds. GDI draws whole pixels,
// so a whole-pixel move of a shape moves its pixels unchanged. A line seen
// before is pressed the same way; its pixels are all the pen's colour, so its
// stamp keeps only the runs it covers.
namespace {

std::map<std::pair<int32_t, Colour>, GdiOwner<HPEN>> pens;
std::map<Colour, GdiOwner<HBRUSH>> brushes;

HPEN PenFor(int32_t width, Colour colour) {
  GdiOwner<HPEN>& pen = pens[{width, colour}];
  if (!pen) pen.reset(CreatePen(PS_SOLID, width, Ref(colour)));
  return pen.get();
}

HBRUSH BrushFor(Colour colour) {
  GdiOwner<HBRUSH>& brush = brushes[colour];
  if (!brush) brush.reset(CreateSolidBrush(Ref(colour)));
  return brush.get();
}

struct StampRun {
  int32_t row = 0, column = 0, length = 0;
  size_t first = 0;
};

struct Stamp {
  bool exact = false;
  std::vector<StampRun> runs;
  std::vector<uint32_t> pixels;
};

constexpr size_t StampsBound = 4096;
constexpr size_t StampPixelsBound = size_t{16} << 20;  // 64 MiB of pixels
size_t stampPixels = 0;                                // pixels held by all stamps
constexpr int64_t StampSideBound = 1024;
constexpr int32_t StampPenBound = 64;

std::map<std::tuple<int64_t, int64_t, int32_t, Colour, Colour>, Stamp> stamps;

Bits BitsOf(HBITMAP bitmap) {
  DIBSECTION section{};
  if (GetObjectW(bitmap, sizeof section, &section) != sizeof section) return {};
  return {static_cast<uint32_t*>(section.dsBm.bmBits), section.dsBm.bmWidthBytes / 4};
}

Bits BufferBits() {
  if (!bufferBitsKnown) {
    bufferBits = BitsOf(buffer.bitmap.get());
    bufferBitsKnown = true;
  }
  return bufferBits;
}

uint32_t DibPixel(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// Paints with the selected bitmap swapped for a scratch one of sw x sh, once
// on each of two backgrounds: a pixel that comes out the same on both was
// painted, one that shows each background was not touched. Not exact when a
// pixel shows neither (a blend).
template <typename Paint>
Stamp Capture(int32_t sw, int32_t sh, Paint paint) {
  Stamp stamp;
  HDC dc = Dc();
  GdiOwner<HBITMAP> scratch = MakeBitmap(dc, sw, sh);
  if (!scratch) return stamp;
  const Bits bits = BitsOf(scratch.get());
  if (bits.pixels == nullptr) return stamp;
  std::vector<uint32_t> first(static_cast<size_t>(sw) * sh);
  const COLORREF backgrounds[2] = {RGB(1, 2, 3), RGB(254, 253, 252)};
  for (int pass = 0; pass < 2; ++pass) {
    SelectObject(dc, scratch.get());
    GdiOwner<HBRUSH> ground(CreateSolidBrush(backgrounds[pass]));
    RECT all{0, 0, sw, sh};
    FillRect(dc, &all, ground.get());
    paint(dc);
    GdiFlush();
    SelectObject(dc, buffer.bitmap.get());
    if (pass == 0)
      for (int32_t y = 0; y < sh; ++y)
        std::copy_n(bits.pixels + y * bits.stride, sw,
                    first.begin() + static_cast<ptrdiff_t>(y) * sw);
  }
  const uint32_t groundA = DibPixel(backgrounds[0]), groundB = DibPixel(backgrounds[1]);
  auto untouched = [&](uint32_t a, uint32_t b) {
    return (a & 0xFFFFFF) == groundA && (b & 0xFFFFFF) == groundB;
  };
  for (int32_t y = 0; y < sh; ++y) {
    const uint32_t* a = first.data() + static_cast<ptrdiff_t>(y) * sw;
    const uint32_t* b = bits.pixels + y * bits.stride;
    for (int32_t x = 0; x < sw;) {
      if (untouched(a[x], b[x])) {
        ++x;
        continue;
      }
      StampRun run{y, x, 0, stamp.pixels.size()};
      for (; x < sw && !untouched(a[x], b[x]); ++x) {
        if (a[x] != b[x]) return Stamp{};
        stamp.pixels.push_back(a[x]);
        ++run.length;
      }
      stamp.runs.push_back(run);
    }
  }
  stamp.exact = true;
  return stamp;
}

// The ellipse of a w x h box, `pad` pixels in from the scratch's sides.
Stamp MakeStamp(int32_t w, int32_t h, int32_t pad, Colour outline, Colour fill, int32_t width) {
  return Capture(w + 2 * pad, h + 2 * pad, [&](HDC dc) {
    Selection usePen(dc, PenFor(width, outline));
    Selection useBrush(dc, BrushFor(fill));
    Ellipse(dc, pad, pad, pad + w, pad + h);
  });
}

// A line's stamp: the runs of pixels the pen paints, all in one colour.
struct LineRun {
  int16_t row = 0, column = 0, length = 0;
};

struct LineStamp {
  bool exact = false;
  uint32_t pixel = 0;
  std::vector<LineRun> runs;
};

using LineKey = std::tuple<int64_t, int64_t, int32_t, Colour>;

constexpr size_t LineStampsBound = 4096;
constexpr size_t LineRunsBound = size_t{1} << 20;  // 6 MiB of runs
size_t lineRuns = 0;                               // runs held by all line stamps
std::map<LineKey, LineStamp> lineStamps;
std::set<LineKey> linesSeen;

// Draws the line from (ox, oy) by (dx, dy) on a scratch bitmap of sw x sh,
// on two backgrounds, as MakeStamp does. Not exact when a painted pixel
// differs between the two, is not the pen's one colour, or touches the
// scratch's edge (the pen might reach past it).
LineStamp MakeLineStamp(int32_t sw, int32_t sh, int32_t ox, int32_t oy, int32_t dx, int32_t dy,
                        Colour colour, int32_t width) {
  LineStamp stamp;
  HDC dc = Dc();
  GdiOwner<HBITMAP> scratch = MakeBitmap(dc, sw, sh);
  if (!scratch) return stamp;
  const Bits bits = BitsOf(scratch.get());
  if (bits.pixels == nullptr) return stamp;
  std::vector<uint32_t> first(static_cast<size_t>(sw) * sh);
  const COLORREF backgrounds[2] = {RGB(1, 2, 3), RGB(254, 253, 252)};
  for (int pass = 0; pass < 2; ++pass) {
    SelectObject(dc, scratch.get());
    GdiOwner<HBRUSH> ground(CreateSolidBrush(backgrounds[pass]));
    RECT all{0, 0, sw, sh};
    FillRect(dc, &all, ground.get());
    {
      Selection use(dc, PenFor(width, colour));
      MoveToEx(dc, ox, oy, nullptr);
      LineTo(dc, ox + dx, oy + dy);
    }
    GdiFlush();
    SelectObject(dc, buffer.bitmap.get());
    if (pass == 0)
      for (int32_t y = 0; y < sh; ++y)
        std::copy_n(bits.pixels + y * bits.stride, sw,
                    first.begin() + static_cast<ptrdiff_t>(y) * sw);
  }
  const uint32_t groundA = DibPixel(backgrounds[0]), groundB = DibPixel(backgrounds[1]);
  bool any = false;
  for (int32_t y = 0; y < sh; ++y) {
    const uint32_t* a = first.data() + static_cast<ptrdiff_t>(y) * sw;
    const uint32_t* b = bits.pixels + y * bits.stride;
    for (int32_t x = 0; x < sw;) {
      if ((a[x] & 0xFFFFFF) == groundA && (b[x] & 0xFFFFFF) == groundB) {
        ++x;
        continue;
      }
      LineRun run{static_cast<int16_t>(y), static_cast<int16_t>(x), 0};
      for (; x < sw && !((a[x] & 0xFFFFFF) == groundA && (b[x] & 0xFFFFFF) == groundB); ++x) {
        if (a[x] != b[x] || (any && a[x] != stamp.pixel)) return LineStamp{};
        if (x == 0 || y == 0 || x == sw - 1 || y == sh - 1) return LineStamp{};
        stamp.pixel = a[x];
        any = true;
        ++run.length;
      }
      stamp.runs.push_back(run);
    }
  }
  stamp.exact = true;
  return stamp;
}

// Fills the whole buffer with the pixel a solid brush of the colour paints
// there, as FillRect does, a good deal faster than GDI's own fill; false when
// the buffer's pixels cannot be reached.
bool FillBuffer(Colour colour) {
  GdiFlush();
  const Bits bits = BufferBits();
  if (bits.pixels == nullptr) return false;
  const uint32_t pixel = DibPixel(Ref(colour));
  // The rows of a 32-bit DIB follow one another without a gap: one string
  // store fills them all, as fast as memset (a loop of vector stores first
  // reads every line of memory it writes).
  if (bits.stride == buffer.width) {
    __stosd(reinterpret_cast<unsigned long*>(bits.pixels), pixel,
            static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height));
    return true;
  }
  for (int32_t y = 0; y < buffer.height; ++y)
    std::fill_n(bits.pixels + y * bits.stride, buffer.width, pixel);
  return true;
}

void PressLine(const LineStamp& stamp, int32_t x, int32_t y) {
  GdiFlush();
  const Bits bits = BufferBits();
  if (bits.pixels == nullptr) return;
  for (const LineRun& run : stamp.runs)
    std::fill_n(bits.pixels + (y + run.row) * bits.stride + x + run.column, run.length,
                stamp.pixel);
}

void Press(const Stamp& stamp, int32_t x, int32_t y) {
  GdiFlush();
  const Bits bits = BufferBits();
  if (bits.pixels == nullptr) return;
  for (const StampRun& run : stamp.runs)
    std::copy_n(stamp.pixels.begin() + static_cast<ptrdiff_t>(run.first), run.length,
                bits.pixels + (y + run.row) * bits.stride + x + run.column);
}

// A text drawn again at its place over the same pixels paints the same
// pixels (glyph edges blend with what lies beneath): the box it may paint is
// kept as it was before the text and after it, by font, colours, text and
// place, and a text whose box holds what it held before is put back from
// what it made there. The pictures no drawing used in the last two are let
// go once they pass a few MiB.
struct TextKey {
  HGDIOBJ font;
  int64_t colour, background;
  int32_t x, y;
  std::wstring text;
  auto operator<=>(const TextKey&) const = default;
};
struct TextPicture {
  int32_t width = 0, height = 0;      // the box, from (x, y)
  std::vector<uint32_t> under, over;  // its pixels before and after
  uint64_t used = 0;
};

constexpr size_t TextBytesSweep = size_t{4} << 20;
constexpr size_t TextBytesBound = size_t{128} << 20;
std::map<TextKey, TextPicture> textPictures;
size_t textBytes = 0;
size_t textSweepAt = TextBytesSweep;

void SweepTexts() {
  for (auto i = textPictures.begin(); i != textPictures.end();) {
    if (i->second.used + 1 < drawing) {
      textBytes -= 2 * i->second.under.size() * sizeof(uint32_t);
      i = textPictures.erase(i);
    } else {
      ++i;
    }
  }
  if (textBytes > TextBytesBound) {
    textPictures.clear();
    textBytes = 0;
  }
  textSweepAt = std::max(TextBytesSweep, 2 * textBytes);
}

void CopyBox(const Bits& bits, int32_t x, int32_t y, const TextPicture& box, uint32_t* pixels,
             bool into) {
  for (int32_t row = 0; row < box.height; ++row) {
    uint32_t* line = bits.pixels + (y + row) * bits.stride + x;
    uint32_t* kept = pixels + static_cast<ptrdiff_t>(row) * box.width;
    if (into)
      std::copy_n(kept, box.width, line);
    else
      std::copy_n(line, box.width, kept);
  }
}

// Whether the n pixels from a and from b are the same, taken a row at a time
// and a whole pixel at a time (the C runtime's memcmp, which std::equal
// calls, may go a byte at a time).
bool SamePixels(const uint32_t* a, const uint32_t* b, int32_t n) {
  uint32_t differ = 0;
  for (int32_t i = 0; i < n; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

bool BoxHolds(const Bits& bits, int32_t x, int32_t y, const TextPicture& box) {
  for (int32_t row = 0; row < box.height; ++row)
    if (!SamePixels(box.under.data() + static_cast<ptrdiff_t>(row) * box.width,
                    bits.pixels + (y + row) * bits.stride + x, box.width))
      return false;
  return true;
}

// Draws the text through its kept picture; false when its box does not lie
// inside the buffer (the caller draws it plainly).
bool TextFromPicture(int32_t x, int32_t y, const std::wstring& text, Colour colour,
                     std::optional<Colour> background) {
  HDC dc = Dc();
  const int32_t lineHeight = RasterLineHeight();
  if (x < 0 || y < 0 || lineHeight <= 0 || int64_t{y} + lineHeight > buffer.height) return false;
  if (selectedFont == nullptr) return false;
  TextKey key{selectedFont, colour, background ? int64_t{*background} : -1, x, y, text};
  auto found = textPictures.find(key);
  GdiFlush();
  const Bits bits = BufferBits();
  if (bits.pixels == nullptr) return false;
  if (found != textPictures.end() && found->second.height == lineHeight &&
      int64_t{x} + found->second.width <= buffer.width && BoxHolds(bits, x, y, found->second)) {
    found->second.used = drawing;
    CopyBox(bits, x, y, found->second, found->second.over.data(), true);
    return true;
  }
  // The box: one line height from y, across the text's cell and half a
  // line height more for what glyphs paint past their advance.
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const int64_t width = int64_t{size.cx} + lineHeight / 2 + 2;
  if (width <= 0 || x + width > buffer.width) return false;
  if (found == textPictures.end()) {
    if (textBytes > textSweepAt) SweepTexts();
    found = textPictures.emplace(std::move(key), TextPicture{}).first;
  }
  TextPicture& picture = found->second;
  textBytes -= 2 * picture.under.size() * sizeof(uint32_t);
  picture.width = static_cast<int32_t>(width);
  picture.height = lineHeight;
  picture.used = drawing;
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  picture.under.resize(pixels);
  picture.over.resize(pixels);
  textBytes += 2 * pixels * sizeof(uint32_t);
  CopyBox(bits, x, y, picture, picture.under.data(), false);
  TextColours(dc, colour, background);
  RECT clip{x, y, buffer.width, y + lineHeight};
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  GdiFlush();
  CopyBox(bits, x, y, picture, picture.over.data(), false);
  return true;
}

}  // namespace

void RasterReuse(bool on) { reuseWork = on; }

namespace {
struct KeptPicture {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  HGDIOBJ font = nullptr;
} kept;
}  // namespace

bool RasterKeepPicture() {
  HDC dc = Dc();
  GdiFlush();
  const Bits bits = BufferBits();
  if (bits.pixels == nullptr) return false;
  kept.width = buffer.width;
  kept.height = buffer.height;
  kept.font = GetCurrentObject(dc, OBJ_FONT);
  kept.pixels.assign(bits.pixels, bits.pixels + bits.stride * buffer.height);
  return true;
}

bool RasterRestorePicture() {
  HDC dc = Dc();
  const Bits bits = BufferBits();
  if (!reuseWork || kept.pixels.empty() || bits.pixels == nullptr || kept.width != buffer.width ||
      kept.height != buffer.height || kept.font != GetCurrentObject(dc, OBJ_FONT) ||
      kept.pixels.size() != static_cast<size_t>(bits.stride * buffer.height))
    return false;
  GdiFlush();
  std::copy(kept.pixels.begin(), kept.pixels.end(), bits.pixels);
  return true;
}

void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  if (!reuseWork) {
    RasterLine(x1, y1, x2, y2, colour, width);
    return;
  }
  HDC dc = Dc();
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  const int64_t pad = int64_t{width} + 2;
  const int64_t left = std::min<int64_t>(x1, x2) - pad, top = std::min<int64_t>(y1, y2) - pad;
  const int64_t sw = std::llabs(dx) + 2 * pad, sh = std::llabs(dy) + 2 * pad;
  // Only a stamp wholly inside the buffer is pressed, so no copy is cut. A
  // line is stamped the second time its shape is drawn: during a drag the
  // moving lines change shape at every step and are drawn plainly.
  const bool stampable = std::llabs(dx) <= StampSideBound && std::llabs(dy) <= StampSideBound &&
                         width >= 0 && width <= StampPenBound && left >= 0 && top >= 0 &&
                         left + sw <= buffer.width && top + sh <= buffer.height;
  if (stampable) {
    const LineKey key{dx, dy, width, colour};
    auto found = lineStamps.find(key);
    if (found == lineStamps.end() && !linesSeen.insert(key).second) {
      if (lineStamps.size() >= LineStampsBound || lineRuns > LineRunsBound) {
        lineStamps.clear();
        linesSeen.clear();
        lineRuns = 0;
      }
      const auto ox = static_cast<int32_t>(pad + std::max<int64_t>(0, -dx));
      const auto oy = static_cast<int32_t>(pad + std::max<int64_t>(0, -dy));
      found = lineStamps
                  .emplace(key, MakeLineStamp(static_cast<int32_t>(sw), static_cast<int32_t>(sh),
                                              ox, oy, static_cast<int32_t>(dx),
                                              static_cast<int32_t>(dy), colour, width))
                  .first;
      lineRuns += found->second.runs.size();
    } else if (found == lineStamps.end() && linesSeen.size() > 4 * LineStampsBound) {
      linesSeen.clear();
    }
    if (found != lineStamps.end() && found->second.exact) {
      PressLine(found->second, static_cast<int32_t>(left), static_cast<int32_t>(top));
      return;
    }
  }
  Selection use(dc, PenFor(width, colour));
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  if (!reuseWork) {
    RasterEllipse(x1, y1, x2, y2, outline, fill, width);
    return;
  }
  HDC dc = Dc();
  const int64_t w = int64_t{x2} - x1, h = int64_t{y2} - y1;
  const int32_t pad = width + 2;
  // Only a stamp wholly inside the buffer is pressed, so no copy is cut.
  const bool stampable = w > 0 && h > 0 && w <= StampSideBound && h <= StampSideBound &&
                         width >= 0 && width <= StampPenBound && int64_t{x1} - pad >= 0 &&
                         int64_t{y1} - pad >= 0 && int64_t{x2} + pad <= buffer.width &&
                         int64_t{y2} + pad <= buffer.height;
  const Stamp* stamp = nullptr;
  if (stampable) {
    const auto key = std::make_tuple(w, h, width, outline, fill);
    auto found = stamps.find(key);
    if (found == stamps.end()) {
      if (stamps.size() >= StampsBound || stampPixels > StampPixelsBound) {
        stamps.clear();
        stampPixels = 0;
      }
      found = stamps
                  .emplace(key, MakeStamp(static_cast<int32_t>(w), static_cast<int32_t>(h), pad,
                                          outline, fill, width))
                  .first;
      stampPixels += found->second.pixels.size();
    }
    stamp = &found->second;
  }
  if (stamp != nullptr && stamp->exact) {
    Press(*stamp, x1 - pad, y1 - pad);
    return;
  }
  Selection usePen(dc, PenFor(width, outline));
  Selection useBrush(dc, BrushFor(fill));
  Ellipse(dc, x1, y1, x2, y2);
}

// Every pixel of the buffer, row after row, as 0x00RRGGBB.
std::vector<uint32_t> RasterPixels() {
  GdiFlush();
  Dc();
  const Bits bits = BufferBits();
  std::vector<uint32_t> all;
  if (bits.pixels == nullptr) return all;
  for (int32_t y = 0; y < buffer.height; ++y)
    all.insert(all.end(), bits.pixels + y * bits.stride,
               bits.pixels + y * bits.stride + buffer.width);
  return all;
}

void RasterShow() {
  HWND board = BoardControl();
  if (board == nullptr) return;
  // The worker draws while holding the game lock and the paint takes it too:
  // from a worker only mark the control, the interface thread paints it later.
  InvalidateRect(board, nullptr, FALSE);
  if (OnInterfaceThread()) UpdateWindow(board);
}

void RasterPaint(HDC dc) { BitBlt(dc, 0, 0, buffer.width, buffer.height, Dc(), 0, 0, SRCCOPY); }

Colour RasterPixel(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= buffer.width || y >= buffer.height) return Black;
  COLORREF c = GetPixel(Dc(), x, y);
  return MakeColour(GetRValue(c), GetGValue(c), GetBValue(c));
}
