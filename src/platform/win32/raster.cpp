// The board's picture on Windows: a 32-bit DIB section selected into a memory
// DC, drawn with GDI, copied to the owner-drawn board control on WM_DRAWITEM.
// The portable surface holds the game lock around every call here.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>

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
    buffer.width = width;
    buffer.height = height;
  }
  if (BoardControl() != nullptr)
    SetWindowPos(BoardControl(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RasterClear(Colour colour) {
  HDC dc = Dc();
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
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  HDC dc = Dc();
  std::wstring wide = WideFromUtf8(text);
  SetTextColor(dc, Ref(colour));
  if (background) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, Ref(*background));
  } else {
    SetBkMode(dc, TRANSPARENT);
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  RECT clip{x, y, buffer.width, y + RasterLineHeight()};
  ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

TextSize RasterTextSize(const std::string& text) {
  std::wstring wide = WideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(Dc(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

int32_t RasterLineHeight() {
  TEXTMETRICW metrics{};
  GetTextMetricsW(Dc(), &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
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
