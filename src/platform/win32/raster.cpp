// The board's picture on Windows: a 32-bit DIB section selected into a memory
// DC, drawn with GDI, copied to the owner-drawn board control on WM_DRAWITEM.
// The drawing calls are kept as a list (picture/call_list.h) and painted when
// the picture is needed; a picture that repeats the last one in most of its
// calls is made again only where it changed, on a scratch DIB of the
// buffer's size, and that part copied into the buffer. The portable surface
// holds the game lock around every call here.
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
#include <utility>
#include <vector>

#include "platform/picture/call_list.h"
#include "platform/picture/damage_grid.h"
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

// The pixels and row length of a DIB section.
struct Bits {
  uint32_t* pixels = nullptr;
  int64_t stride = 0;  // in pixels
};

struct Buffer {
  DcOwner dc;
  GdiOwner<HBITMAP> bitmap;
  int32_t width = 0;
  int32_t height = 0;
  // Platform fonts by face, points and weight, made at first selection.
  std::map<std::tuple<std::string, int32_t, int32_t>, GdiOwner<HFONT>> fonts;
  // The scratch DIB a changed part of the picture is made again on, at the
  // buffer's size, made at first need.
  GdiOwner<HBITMAP> scratch;
};

Buffer buffer;

// Off, every call does its work afresh (see RasterReuse).
bool reuseWork = true;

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

Bits BitsOf(HBITMAP bitmap) {
  DIBSECTION section{};
  if (GetObjectW(bitmap, sizeof section, &section) != sizeof section) return {};
  return {static_cast<uint32_t*>(section.dsBm.bmBits), section.dsBm.bmWidthBytes / 4};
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

// Where painting goes: the buffer, or the scratch DIB while a changed part
// is made again there. Both are the buffer's size.
struct Target {
  HBITMAP bitmap = nullptr;  // null: the buffer
  Bits bits;
  bool known = false;
} target;

HBITMAP TargetBitmap() { return target.bitmap ? target.bitmap : buffer.bitmap.get(); }

// The target's pixels, asked of GDI once per target.
Bits TargetBits() {
  if (!target.known) {
    target.bits = BitsOf(TargetBitmap());
    target.known = true;
  }
  return target.bits;
}

void SetTarget(HBITMAP bitmap) {
  GdiFlush();
  target.bitmap = bitmap;
  target.known = false;
  SelectObject(Dc(), TargetBitmap());
}

COLORREF Ref(Colour c) { return RGB(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

uint32_t DibPixel(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// Counts the board's drawings (each starts with a clear); kept text pictures
// keep the last one that used them.
uint64_t drawing = 1;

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

// The font of later text (RasterSelectFont), and the font selected into
// the DC, which painting a listed text may have changed.
HGDIOBJ selectedFont = nullptr;
HGDIOBJ dcFont = nullptr;

void UseFont(HGDIOBJ font) {
  if (font == nullptr || font == dcFont) return;
  SelectObject(Dc(), font);
  dcFont = font;
}

// The DC with the selected font, for measuring.
HDC MeasuringDc() {
  UseFont(selectedFont);
  return Dc();
}

// The line height of the selected font, asked of GDI once per selection
// while the raster reuses its work (every print asks for it twice).
int32_t keptLineHeight = -1;

// A text's width in the selected font, kept by font and text: every text of
// a picture is measured when it is listed, for the box it may paint.
std::map<std::pair<HGDIOBJ, std::wstring>, int32_t> textWidths;
constexpr size_t TextWidthsBound = 16384;

int32_t TextWidth(const std::wstring& text) {
  std::pair<HGDIOBJ, std::wstring> key{selectedFont, text};
  if (reuseWork) {
    auto found = textWidths.find(key);
    if (found != textWidths.end()) return found->second;
  }
  SIZE size{};
  GetTextExtentPoint32W(MeasuringDc(), text.c_str(), static_cast<int>(text.size()), &size);
  if (!reuseWork) return size.cx;
  if (textWidths.size() >= TextWidthsBound) textWidths.clear();
  textWidths.emplace(std::move(key), size.cx);
  return size.cx;
}

void PaintClear(Colour colour);
void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);
void PaintEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                  int32_t width);
void PaintStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);
void PaintStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                       int32_t width);
void PaintText(const picture::Call& call);
void CopyParts(const picture::Boxes& parts, const Bits& from, const Bits& to);
void FillParts(const picture::Boxes& parts, const Bits& bits, uint32_t pixel);

using picture::Call;

class GdiPainter : public picture::Painter {
 public:
  picture::Bounds BufferBounds() const override {
    Dc();
    return {buffer.width, buffer.height, 1};
  }

  void Paint(const Call& call) override {
    switch (call.kind) {
      case Call::Kind::Clear: PaintClear(call.colour); break;
      case Call::Kind::Line:
        PaintLine(call.x1, call.y1, call.x2, call.y2, call.colour, call.width);
        break;
      case Call::Kind::Ellipse:
        PaintEllipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill, call.width);
        break;
      case Call::Kind::StampLine:
        PaintStampLine(call.x1, call.y1, call.x2, call.y2, call.colour, call.width);
        break;
      case Call::Kind::StampEllipse:
        PaintStampEllipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill, call.width);
        break;
      case Call::Kind::Text: PaintText(call); break;
    }
  }

  void NewDrawing() override { ++drawing; }

  // Makes the damage again on the scratch DIB: the damage filled as the
  // clear fills it, every call that reaches into it painted whole, in order,
  // and the damage alone copied into the buffer. GDI paints whole pixels,
  // so a call painted whole paints within the damage what it would paint
  // there in the whole picture. A damage of the whole picture is painted on
  // the buffer itself.
  void Repaint(const picture::Boxes& boxes, const std::vector<Call>& wanted) override {
    const picture::Bounds bounds = BufferBounds();
    const picture::DamageGrid damage(bounds, boxes);
    Changed(boxes);
    const Bits scratch = damage.Area() < bounds.width * bounds.height ? Scratch() : Bits{};
    if (scratch.pixels == nullptr) {
      for (const Call& call : wanted) Paint(call);
      return;
    }
    SetTarget(buffer.scratch.get());
    FillParts(damage.Parts(), scratch, DibPixel(Ref(wanted.front().colour)));
    for (const Call& call : wanted)
      if (call.kind != Call::Kind::Clear &&
          picture::CallReaches(call, bounds,
                               [&](const picture::Box& box) { return damage.Reaches(box); }))
        Paint(call);
    SetTarget(nullptr);
    CopyParts(damage.Parts(), scratch, TargetBits());
  }

  // Only the changed part of the control is put on the screen.
  void Changed(const picture::Boxes& boxes) override {
    for (const picture::Box& box : boxes) Unshown(box);
  }

  void Unshown(const picture::Box& box) { unshown_ = picture::Around(unshown_, box); }

  // The box round what changed since the last call.
  picture::Box TakeUnshown() { return std::exchange(unshown_, picture::Box{}); }

 private:
  picture::Box unshown_;

  Bits Scratch() {
    if (!buffer.scratch) {
      buffer.scratch = MakeBitmap(Dc(), buffer.width, buffer.height);
      if (!buffer.scratch) return {};
    }
    return BitsOf(buffer.scratch.get());
  }
};

GdiPainter painter;
picture::CallList calls(painter);

}  // namespace

void RasterResize(int32_t width, int32_t height) {
  calls.Settle();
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
    buffer.scratch.reset();
    target.known = false;
    buffer.width = width;
    buffer.height = height;
    // The buffer holds the old picture's top-left part: what later calls
    // add to is that.
    calls.Forget();
    painter.Unshown({0, 0, width, height});
  }
  if (BoardControl() != nullptr)
    SetWindowPos(BoardControl(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RasterClear(Colour colour) { calls.AddClear(colour); }

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  calls.AddShape(Call::Kind::Line, x1, y1, x2, y2, width, colour);
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  calls.AddShape(Call::Kind::Ellipse, x1, y1, x2, y2, width, outline, fill);
}

void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  calls.AddShape(Call::Kind::StampLine, x1, y1, x2, y2, width, colour);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  calls.AddShape(Call::Kind::StampEllipse, x1, y1, x2, y2, width, outline, fill);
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
  selectedFont = found->second.get();
  UseFont(selectedFont);
}

// A text's box: one line height from y, across the text's cell and half a
// line height more for what glyphs paint past their advance.
void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  Call call = picture::Shape(Call::Kind::Text, x, y, 0, 0, 0, colour);
  call.background = background;
  call.font = selectedFont;
  call.text = text;
  const int64_t lineHeight = RasterLineHeight();
  const int64_t width = int64_t{TextWidth(WideFromUtf8(text))} + lineHeight / 2 + 2;
  call.textBox = {x, y, x + width, y + lineHeight};
  const picture::Box box = call.textBox;
  calls.Add(std::move(call), box);
}

TextSize RasterTextSize(const std::string& text) {
  std::wstring wide = WideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(MeasuringDc(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

int32_t RasterHeight() {
  Dc();
  return buffer.height;
}

int32_t RasterLineHeight() {
  if (keptLineHeight >= 0 && reuseWork) return keptLineHeight;
  TEXTMETRICW metrics{};
  GetTextMetricsW(MeasuringDc(), &metrics);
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
    SelectObject(dc, TargetBitmap());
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
    SelectObject(dc, TargetBitmap());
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

// Fills the whole target with the pixel a solid brush of the colour paints
// there, as FillRect does, a good deal faster than GDI's own fill; false when
// the target's pixels cannot be reached.
bool FillTarget(Colour colour) {
  GdiFlush();
  const Bits bits = TargetBits();
  if (bits.pixels == nullptr) return false;
  const uint32_t pixel = DibPixel(Ref(colour));
  // The rows of a 32-bit DIB follow one another without a gap: one string
  // store fills them all, as fast as memset (a loop of vector stores first
  // reads every line of memory it writes).
  __stosd(reinterpret_cast<unsigned long*>(bits.pixels), pixel,
          static_cast<size_t>(bits.stride) * static_cast<size_t>(buffer.height));
  return true;
}

// Fills the parts (inside the buffer) of the DIB's pixels with the pixel. The
// rows of a part are short: a string store's start costs more than a loop of
// vector stores there, and a string copy (movsd) far more than a vector copy.
void FillParts(const picture::Boxes& parts, const Bits& bits, uint32_t pixel) {
  for (const picture::Box& part : parts)
    for (int64_t y = part.top; y < part.bottom; ++y)
      std::fill_n(bits.pixels + y * bits.stride + part.left, part.right - part.left, pixel);
}

// Copies the parts (inside the buffer) from one DIB of its size to another.
void CopyParts(const picture::Boxes& parts, const Bits& from, const Bits& to) {
  for (const picture::Box& part : parts)
    for (int64_t y = part.top; y < part.bottom; ++y) {
      const uint32_t* source = from.pixels + y * from.stride + part.left;
      uint32_t* destination = to.pixels + y * to.stride + part.left;
      const int64_t n = part.right - part.left;
      int64_t i = 0;
      for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
      for (; i < n; ++i) destination[i] = source[i];
    }
}

void PressLine(const LineStamp& stamp, int32_t x, int32_t y) {
  GdiFlush();
  const Bits bits = TargetBits();
  if (bits.pixels == nullptr) return;
  for (const LineRun& run : stamp.runs)
    std::fill_n(bits.pixels + (y + run.row) * bits.stride + x + run.column, run.length,
                stamp.pixel);
}

void Press(const Stamp& stamp, int32_t x, int32_t y) {
  GdiFlush();
  const Bits bits = TargetBits();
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

// Draws the text through its kept picture, in the DC's font (its line
// height and the box it may paint are the call's); false when its box does
// not lie inside the target (the caller draws it plainly).
bool TextFromPicture(const Call& call, const std::wstring& text) {
  HDC dc = Dc();
  const int32_t x = call.x1, y = call.y1;
  const int64_t lineHeight = call.textBox.bottom - call.textBox.top;
  const int64_t width = call.textBox.right - call.textBox.left;
  if (x < 0 || y < 0 || lineHeight <= 0 || y + lineHeight > buffer.height || width <= 0 ||
      x + width > buffer.width)
    return false;
  if (dcFont == nullptr) return false;
  TextKey key{dcFont, call.colour, call.background ? int64_t{*call.background} : -1, x, y, text};
  auto found = textPictures.find(key);
  GdiFlush();
  const Bits bits = TargetBits();
  if (bits.pixels == nullptr) return false;
  if (found != textPictures.end() && found->second.height == lineHeight &&
      found->second.width == width && BoxHolds(bits, x, y, found->second)) {
    found->second.used = drawing;
    CopyBox(bits, x, y, found->second, found->second.over.data(), true);
    return true;
  }
  if (found == textPictures.end()) {
    if (textBytes > textSweepAt) SweepTexts();
    found = textPictures.emplace(std::move(key), TextPicture{}).first;
  }
  TextPicture& picture = found->second;
  textBytes -= 2 * picture.under.size() * sizeof(uint32_t);
  picture.width = static_cast<int32_t>(width);
  picture.height = static_cast<int32_t>(lineHeight);
  picture.used = drawing;
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  picture.under.resize(pixels);
  picture.over.resize(pixels);
  textBytes += 2 * pixels * sizeof(uint32_t);
  CopyBox(bits, x, y, picture, picture.under.data(), false);
  TextColours(dc, call.colour, call.background);
  RECT clip{x, y, buffer.width, static_cast<LONG>(y + lineHeight)};
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  GdiFlush();
  CopyBox(bits, x, y, picture, picture.over.data(), false);
  return true;
}

void PaintClear(Colour colour) {
  if (reuseWork && FillTarget(colour)) return;
  GdiOwner<HBRUSH> brush(CreateSolidBrush(Ref(colour)));
  RECT all{0, 0, buffer.width, buffer.height};
  FillRect(Dc(), &all, brush.get());
}

void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  HDC dc = Dc();
  GdiOwner<HPEN> pen(CreatePen(PS_SOLID, width, Ref(colour)));
  Selection use(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void PaintEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                  int32_t width) {
  HDC dc = Dc();
  GdiOwner<HPEN> pen(CreatePen(PS_SOLID, width, Ref(outline)));
  GdiOwner<HBRUSH> brush(CreateSolidBrush(Ref(fill)));
  Selection usePen(dc, pen.get());
  Selection useBrush(dc, brush.get());
  Ellipse(dc, x1, y1, x2, y2);
}

void PaintText(const Call& call) {
  UseFont(static_cast<HGDIOBJ>(const_cast<void*>(call.font)));
  const std::wstring wide = WideFromUtf8(call.text);
  if (reuseWork && TextFromPicture(call, wide)) return;
  HDC dc = Dc();
  TextColours(dc, call.colour, call.background);
  RECT clip{call.x1, call.y1, buffer.width,
            static_cast<LONG>(call.y1 + (call.textBox.bottom - call.textBox.top))};
  ExtTextOutW(dc, call.x1, call.y1, ETO_CLIPPED, &clip, wide.c_str(),
              static_cast<UINT>(wide.size()), nullptr);
}

void PaintStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  if (!reuseWork) {
    PaintLine(x1, y1, x2, y2, colour, width);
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

void PaintStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                       int32_t width) {
  if (!reuseWork) {
    PaintEllipse(x1, y1, x2, y2, outline, fill, width);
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

}  // namespace

void RasterReuse(bool on) {
  calls.SetReuse(on);
  reuseWork = on;
}

bool RasterKeepPicture() { return calls.Keep(selectedFont); }

bool RasterRestorePicture() { return calls.Restore(selectedFont); }

// Every pixel of the buffer, row after row, as 0x00RRGGBB.
std::vector<uint32_t> RasterPixels() {
  calls.Settle();
  GdiFlush();
  Dc();
  const Bits bits = TargetBits();
  std::vector<uint32_t> all;
  if (bits.pixels == nullptr) return all;
  for (int32_t y = 0; y < buffer.height; ++y)
    all.insert(all.end(), bits.pixels + y * bits.stride,
               bits.pixels + y * bits.stride + buffer.width);
  return all;
}

void RasterShow() {
  calls.Settle();
  HWND board = BoardControl();
  if (board == nullptr) return;
  const picture::Box changed = painter.TakeUnshown();
  if (changed.Empty()) return;
  // The worker draws while holding the game lock and the paint takes it too:
  // from a worker only mark the control, the interface thread paints it later.
  const RECT part{static_cast<LONG>(changed.left), static_cast<LONG>(changed.top),
                  static_cast<LONG>(changed.right), static_cast<LONG>(changed.bottom)};
  InvalidateRect(board, &part, FALSE);
  if (OnInterfaceThread()) UpdateWindow(board);
}

void RasterPaint(HDC dc) {
  calls.Settle();
  BitBlt(dc, 0, 0, buffer.width, buffer.height, Dc(), 0, 0, SRCCOPY);
}

Colour RasterPixel(int32_t x, int32_t y) {
  calls.Settle();
  if (x < 0 || y < 0 || x >= buffer.width || y >= buffer.height) return Black;
  COLORREF c = GetPixel(Dc(), x, y);
  return MakeColour(GetRValue(c), GetGValue(c), GetBValue(c));
}
