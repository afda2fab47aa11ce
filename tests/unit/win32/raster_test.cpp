// The GDI buffer behind the drawing surface, drawn through the portable
// surface and read back pixel by pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/lock.h"
#include "platform/messages.h"
#include "platform/win32/host.h"
#include "shell/window.h"
#include "view/colour.h"
#include "view/surface.h"

namespace {

constexpr Colour White = MakeColour(255, 255, 255);

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SurfaceAttach(nullptr, IDC_BOARD, SurfaceMode::Buffered);
    SurfaceResize(200, 100);
    SurfaceSetColours(Black, std::nullopt);
    SurfaceSetLineWidth(3);
    SurfaceSelectFont(LargeTextFont);
    SurfaceClear(BoardGrey);
  }

  static Colour Pixel(int32_t x, int32_t y) {
    GameGuard guard(GameLock());
    return RasterPixel(x, y);
  }

  // Pixels of the box (x1, y1)-(x2, y2), right and bottom excluded, that are
  // not `colour`.
  static int CountOther(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour) {
    int n = 0;
    for (int32_t y = y1; y < y2; ++y)
      for (int32_t x = x1; x < x2; ++x) n += Pixel(x, y) != colour;
    return n;
  }
};

TEST_F(RasterTest, ClearFillsTheWholeBuffer) {
  EXPECT_EQ(CountOther(0, 0, 200, 100, BoardGrey), 0);
  SurfaceClear(LineRed);
  EXPECT_EQ(CountOther(0, 0, 200, 100, LineRed), 0);
}

TEST_F(RasterTest, LinesAreSolidAndThreePixelsWide) {
  SurfaceMoveTo(10, 50);
  SurfaceLineTo(190, 50, LineBlue);
  for (int32_t x : {20, 100, 180}) {
    EXPECT_EQ(Pixel(x, 49), LineBlue) << x;
    EXPECT_EQ(Pixel(x, 50), LineBlue) << x;
    EXPECT_EQ(Pixel(x, 51), LineBlue) << x;
    EXPECT_EQ(Pixel(x, 47), BoardGrey) << x;
    EXPECT_EQ(Pixel(x, 53), BoardGrey) << x;
  }
  // The colour is the one asked for, not the text colour or the last one.
  SurfaceMoveTo(100, 10);
  SurfaceLineTo(100, 90, LineRed);
  EXPECT_EQ(Pixel(100, 20), LineRed);
  EXPECT_EQ(Pixel(20, 50), LineBlue);
}

TEST_F(RasterTest, EllipsesAreFilledAndOutlined) {
  SurfaceEllipse(20, 20, 60, 60, Black, CircleFill);
  EXPECT_EQ(Pixel(40, 40), CircleFill);
  EXPECT_EQ(Pixel(30, 40), CircleFill);
  EXPECT_EQ(Pixel(40, 21), Black);      // top of the outline
  EXPECT_EQ(Pixel(21, 40), Black);      // left of the outline
  EXPECT_EQ(Pixel(22, 22), BoardGrey);  // the box's corner stays outside
  EXPECT_EQ(Pixel(70, 40), BoardGrey);
}

TEST_F(RasterTest, TransparentTextPaintsOnlyItsGlyphs) {
  TextSize size = SurfaceTextSize("H");
  ASSERT_GT(size.width, 0);
  SurfaceMoveTo(10, 10);
  SurfacePrint("H");
  int touched = CountOther(10, 10, 10 + size.width, 10 + size.height, BoardGrey);
  EXPECT_GT(touched, 0);                             // the glyph is there
  EXPECT_LT(touched, size.width * size.height / 2);  // and not its cell
  EXPECT_EQ(Pixel(10, 10), BoardGrey);               // the cell's corner
}

TEST_F(RasterTest, OpaqueTextFillsItsCell) {
  SurfaceSetColours(Black, White);
  SurfaceMoveTo(10, 10);
  SurfacePrint("H");
  EXPECT_EQ(Pixel(10, 10), White);
}

TEST_F(RasterTest, TextRunningPastTheRightEdgeIsCutThere) {
  // No wrapping: what does not fit is lost, nothing lands at the left.
  SurfaceMoveTo(190, 10);
  SurfacePrint("HHHHHHHH");
  EXPECT_EQ(CountOther(0, 0, 180, 100, BoardGrey), 0);
  EXPECT_GT(CountOther(190, 10, 200, 40, BoardGrey), 0);
}

TEST_F(RasterTest, FontsFollowThePointSizes) {
  SurfaceSelectFont(SmallTextFont);
  TextSize small = SurfaceTextSize("88");
  SurfaceSelectFont(LargeTextFont);
  TextSize large = SurfaceTextSize("88");
  // The character height of the platform font at this screen's resolution;
  // the cell is at least that high.
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_GE(small.height, -FontCharacterHeight(dpi, 12));
  EXPECT_GE(large.height, -FontCharacterHeight(dpi, 20));
  EXPECT_GT(large.width, small.width);
  EXPECT_LT(small.height, large.height);
}

TEST_F(RasterTest, PrintMovesDownByTheFontsLineHeight) {
  TEXTMETRICW metrics{};
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Measure the same font the surface uses, made independently.
  LOGFONTW description{};
  description.lfHeight = FontCharacterHeight(dpi, 20);
  description.lfWeight = 700;
  wcscpy(description.lfFaceName, L"Tahoma");
  HFONT font = CreateFontIndirectW(&description);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);

  // Two lines printed one after the other: the second starts a line height
  // lower, so its glyph rows start that much lower too.
  SurfaceMoveTo(0, 0);
  SurfacePrint("H");
  SurfacePrint("H");
  int32_t lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  auto firstInkRow = [](int32_t from) {
    for (int32_t y = from; y < 100; ++y)
      for (int32_t x = 0; x < 40; ++x)
        if (Pixel(x, y) != BoardGrey) return y;
    return -1;
  };
  int32_t first = firstInkRow(0);
  ASSERT_GE(first, 0);
  EXPECT_EQ(firstInkRow(lineHeight), first + lineHeight);
}

TEST_F(RasterTest, ResizeKeepsTheTopLeftOfThePicture) {
  SurfaceClear(LineRed);
  SurfaceResize(50, 40);
  EXPECT_EQ(CountOther(0, 0, 50, 40, LineRed), 0);
  SurfaceResize(300, 200);
  EXPECT_EQ(CountOther(0, 0, 50, 40, LineRed), 0);
  EXPECT_NE(Pixel(100, 100), LineRed);  // the part the old picture did not have
  SurfaceResize(0, -5);                 // never below 1 x 1
  EXPECT_EQ(Pixel(0, 0), LineRed);
}

}  // namespace
