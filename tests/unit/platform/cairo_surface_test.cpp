// The Linux surface read back pixel by pixel: the drawing calls of the board go
// through the portable surface (rounding, current position, line width) into
// the cairo raster, and the test looks at the pixels of the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gtk/raster_buffer.h"
#include "platform/raster.h"
#include "view/surface.h"

// The test has no screen; a show only makes the picture in the buffer.
void RasterShow() {
  RasterSettle();
  cairo_region_destroy(RasterTakeDamage());
}

namespace {

constexpr Colour White = MakeColour(255, 255, 255);
const Font Small{"Tahoma", 12, 700};
const Font Large{"Tahoma", 20, 700};

Colour Pixel(int x, int y) {
  cairo_surface_t* buffer = RasterBuffer();
  cairo_surface_flush(buffer);
  const unsigned char* row =
      cairo_image_surface_get_data(buffer) + y * cairo_image_surface_get_stride(buffer);
  const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  return MakeColour(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                    static_cast<uint8_t>(argb));
}

int Width() { return cairo_image_surface_get_width(RasterBuffer()); }
int Height() { return cairo_image_surface_get_height(RasterBuffer()); }

// Box around the pixels that text painted darker than the background.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

Ink InkOf() {
  Ink ink;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      if (ColourGreen(Pixel(x, y)) < 150) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// A small board set up as the program sets its own.
class CairoSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    SurfaceAttach(nullptr, 500, SurfaceMode::Buffered);
    SurfaceResize(48, 40);
    SurfaceSetColours(Black, std::nullopt);
    SurfaceSetLineWidth(3);
    SurfaceSelectFont(Small);
    SurfaceClear(BoardGrey);
  }
};

TEST_F(CairoSurface, ClearFillsEveryPixel) {
  SurfaceClear(CircleFill);
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) ASSERT_EQ(Pixel(x, y), CircleFill) << x << "," << y;
}

TEST_F(CairoSurface, LinesAreThreePixelsWideInTheirExactColour) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;  // handed to the surface, rounded half to even
    Colour colour;
    int across[2];  // a pixel on the line's axis
    int step[2];    // one pixel across the line
  };
  const Case cases[] = {
      // 10.5 rounds to 10 and 4.5 to 4: the line lies on row 10.
      {"horizontal blue", 4.5, 10.5, 40, 10, LineBlue, {20, 10}, {0, 1}},
      // 21.5 rounds to 22: the line lies on column 22.
      {"vertical red", 21.5, 3, 22, 35, LineRed, {22, 20}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceClear(BoardGrey);
    SurfaceMoveTo(c.x1, c.y1);
    SurfaceLineTo(c.x2, c.y2, c.colour);
    for (int d = -1; d <= 1; ++d)
      EXPECT_EQ(Pixel(c.across[0] + d * c.step[0], c.across[1] + d * c.step[1]), c.colour) << d;
    for (int d : {-2, 2})
      EXPECT_EQ(Pixel(c.across[0] + d * c.step[0], c.across[1] + d * c.step[1]), BoardGrey) << d;
  }
}

TEST_F(CairoSurface, LineToItsOwnStartPaintsNothing) {
  SurfaceMoveTo(20, 20);
  SurfaceLineTo(20, 20, LineRed);
  EXPECT_EQ(Pixel(20, 20), BoardGrey);
}

TEST_F(CairoSurface, EllipseIsFilledAndOutlined) {
  // A circle of radius 10 around (20, 20), as the board draws one.
  SurfaceEllipse(10, 10, 30, 30, Black, CircleFill);
  EXPECT_EQ(Pixel(20, 20), CircleFill);
  EXPECT_EQ(Pixel(20, 14), CircleFill);
  for (auto [x, y] : {std::pair{20, 10}, {20, 29}, {10, 20}, {29, 20}})
    EXPECT_EQ(Pixel(x, y), Black) << x << "," << y;
  // Outside the outline: the corners of the box and beyond the pen.
  for (auto [x, y] : {std::pair{10, 10}, {29, 29}, {20, 6}, {34, 20}})
    EXPECT_EQ(Pixel(x, y), BoardGrey) << x << "," << y;
}

// True when every channel of `c` lies between those of `a` and `b`.
bool Between(Colour c, Colour a, Colour b) {
  auto within = [](int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); };
  return within(ColourRed(c), ColourRed(a), ColourRed(b)) &&
         within(ColourGreen(c), ColourGreen(a), ColourGreen(b)) &&
         within(ColourBlue(c), ColourBlue(a), ColourBlue(b));
}

TEST_F(CairoSurface, SlantedLineIsSmoothWithAnExactCore) {
  // A line at 45 degrees: pixel (k, k) and its two side neighbours lie wholly
  // inside the 3-pixel pen; two more on each side are partly covered, and are
  // blends of the line's colour with the board's; the fourth is untouched.
  SurfaceResize(48, 48);
  SurfaceClear(BoardGrey);
  SurfaceMoveTo(5, 5);
  SurfaceLineTo(40, 40, LineRed);
  for (int k = 12; k <= 32; k += 5) {
    SCOPED_TRACE(k);
    for (int d = -1; d <= 1; ++d) EXPECT_EQ(Pixel(k + d, k), LineRed) << d;
    for (int d : {-3, -2, 2, 3}) {
      EXPECT_NE(Pixel(k + d, k), LineRed) << d;
      EXPECT_NE(Pixel(k + d, k), BoardGrey) << d;
      EXPECT_TRUE(Between(Pixel(k + d, k), LineRed, BoardGrey)) << d;
    }
    for (int d : {-4, 4}) EXPECT_EQ(Pixel(k + d, k), BoardGrey) << d;
  }
}

TEST_F(CairoSurface, CircleOutlineIsSmoothAndItsFillExact) {
  // A line beneath the circle: the fill covers it wholly inside the outline.
  SurfaceMoveTo(0, 20);
  SurfaceLineTo(47, 20, LineBlue);
  SurfaceEllipse(10, 10, 30, 30, Black, CircleFill);
  int blended = 0;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const double dx = x + 0.5 - 20, dy = y + 0.5 - 20;
      const double distance = std::sqrt(dx * dx + dy * dy);
      const Colour c = Pixel(x, y);
      if (distance < 7.8) {
        EXPECT_EQ(c, CircleFill) << x << "," << y;
      }
      // Pixels wholly inside the pen, 10 +- 1.5 from the centre.
      if (distance > 9.3 && distance < 10.7) {
        EXPECT_EQ(c, Black) << x << "," << y;
      }
      // On the outer edge of the pen, away from the line: grey and black mixed.
      if (distance > 10.8 && distance < 12.2 && (y < 17 || y > 23)) {
        EXPECT_TRUE(Between(c, Black, BoardGrey)) << x << "," << y;
        if (c != Black && c != BoardGrey) ++blended;
      }
    }
  EXPECT_GT(blended, 20);
}

TEST_F(CairoSurface, EmptyEllipseBoxPaintsNothing) {
  SurfaceEllipse(10, 10, 10, 30, Black, CircleFill);
  SurfaceLineTo(5, 5, LineBlue);  // the surface still draws afterwards
  EXPECT_EQ(Pixel(10, 20), BoardGrey);
  EXPECT_EQ(Pixel(3, 3), LineBlue);
}

TEST_F(CairoSurface, TextStartsAtTheRoundedPositionOnATransparentBackground) {
  struct Case {
    double x, y;
    int left, top;  // the rounded position
  };
  for (const Case& c : {Case{6.5, 4.5, 6, 4}, Case{7.5, 5.5, 8, 6}}) {
    SCOPED_TRACE(c.x);
    SurfaceClear(BoardGrey);
    SurfaceMoveTo(c.x, c.y);
    SurfacePrint("H");
    const Ink ink = InkOf();
    ASSERT_FALSE(ink.empty());
    // The stem of the H begins within a small side bearing of the position;
    // the cap height starts a few pixels under the top of the cell.
    EXPECT_GE(ink.left, c.left);
    EXPECT_LE(ink.left, c.left + 3);
    EXPECT_GT(ink.top, c.top);
    EXPECT_LE(ink.top, c.top + RasterLineHeight() / 2);
    // Transparent: the cell's empty top-left corner keeps the board colour.
    EXPECT_EQ(Pixel(c.left, c.top), BoardGrey);
  }
}

TEST_F(CairoSurface, TextStaysOnItsOneLine) {
  // Marks stacked far above the letter and a text far wider than the board:
  // nothing reaches above the position or below one line height, and the text
  // never wraps onto a second line.
  const std::string stacked = "A\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81 WWWWWWWWWWWW";
  SurfaceResize(120, 90);
  SurfaceClear(BoardGrey);
  SurfaceMoveTo(0, 30);
  SurfacePrint(stacked);
  const Ink ink = InkOf();
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.top, 30);
  EXPECT_LT(ink.bottom, 30 + RasterLineHeight());
  EXPECT_EQ(ink.right, Width() - 1);  // cut at the right edge
}

TEST_F(CairoSurface, TextSizeAndLineHeightFollowTheFont) {
  // At 96 pixels per inch the fonts are 16 and 27 pixels high.
  SurfaceSelectFont(Small);
  const TextSize small = SurfaceTextSize("HH");
  const int32_t smallLine = RasterLineHeight();
  EXPECT_GE(small.height, 16);
  EXPECT_LT(small.height, 24);
  EXPECT_GE(smallLine, small.height);
  EXPECT_EQ(SurfaceTextSize("").width, 0);
  EXPECT_NEAR(SurfaceTextSize("H").width * 2, small.width, 1);

  SurfaceSelectFont(Large);
  const TextSize large = SurfaceTextSize("HH");
  EXPECT_GE(large.height, 27);
  EXPECT_LT(large.height, 40);
  EXPECT_GT(large.width, small.width);
  EXPECT_GT(RasterLineHeight(), smallLine);

  // What is measured is what gets painted: the ink ends inside the width.
  SurfaceResize(100, 60);
  SurfaceClear(BoardGrey);
  SurfaceMoveTo(10, 5);
  SurfacePrint("HH");
  const Ink ink = InkOf();
  EXPECT_LE(ink.right, 10 + large.width);
  EXPECT_GE(ink.right, 10 + large.width - 5);
}

TEST(CairoFaces, MissingFaceFallsBackToDejaVuSans) {
  EXPECT_STREQ(RasterFaceFor("No Such Face Anywhere"), "DejaVu Sans");
  EXPECT_STREQ(RasterFaceFor("dejavu sans mono"), "dejavu sans mono");
}

TEST_F(CairoSurface, ResizeKeepsTheTopLeftOfThePicture) {
  SurfaceResize(20, 20);
  SurfaceClear(LineRed);
  SurfaceResize(30, 25);
  EXPECT_EQ(Width(), 30);
  EXPECT_EQ(Height(), 25);
  EXPECT_EQ(Pixel(19, 19), LineRed);
  EXPECT_NE(Pixel(25, 22), LineRed);
  SurfaceResize(0, -4);  // never below one pixel
  EXPECT_EQ(Width(), 1);
  EXPECT_EQ(Height(), 1);
  EXPECT_EQ(Pixel(0, 0), LineRed);
}

TEST_F(CairoSurface, OpaqueTextBackgroundFillsTheCell) {
  SurfaceSetColours(Black, White);
  SurfaceMoveTo(4, 4);
  SurfacePrint("H");
  EXPECT_EQ(Pixel(4, 4), White);
  EXPECT_EQ(Pixel(30, 30), BoardGrey);
}

// The same board on a screen of two device pixels to each board pixel; the
// pixels read back are device pixels.
class CairoSurfaceAtScale2 : public CairoSurface {
 protected:
  void SetUp() override {
    RasterSetScale(2);
    CairoSurface::SetUp();
  }
  void TearDown() override { RasterSetScale(1); }
};

TEST_F(CairoSurfaceAtScale2, BufferHasTwiceTheBoardsPixelsEachWay) {
  EXPECT_EQ(Width(), 96);
  EXPECT_EQ(Height(), 80);
  EXPECT_EQ(RasterWidth(), 48);
  EXPECT_EQ(RasterHeight(), 40);
  // The whole buffer is cleared, not its top-left quarter.
  EXPECT_EQ(Pixel(95, 79), BoardGrey);
  // A scale set later keeps the board size and makes the buffer anew.
  RasterSetScale(1);
  EXPECT_EQ(Width(), 48);
  RasterSetScale(2);
  EXPECT_EQ(Width(), 96);
  EXPECT_EQ(RasterWidth(), 48);
}

TEST_F(CairoSurfaceAtScale2, LineEdgesAreSharpAtTheBoardsCoordinates) {
  // Board row 10, 3 pixels wide: board rows 9 to 11, device rows 18 to 23,
  // with nothing blended above or below.
  SurfaceMoveTo(4.5, 10.5);
  SurfaceLineTo(40, 10, LineBlue);
  for (int y = 18; y <= 23; ++y) EXPECT_EQ(Pixel(40, y), LineBlue) << y;
  EXPECT_EQ(Pixel(40, 17), BoardGrey);
  EXPECT_EQ(Pixel(40, 24), BoardGrey);
  // Column 22 (from 21.5), device columns 42 to 47.
  SurfaceMoveTo(21.5, 20);
  SurfaceLineTo(22, 35, LineRed);
  for (int x = 42; x <= 47; ++x) EXPECT_EQ(Pixel(x, 56), LineRed) << x;
  EXPECT_EQ(Pixel(41, 56), BoardGrey);
  EXPECT_EQ(Pixel(48, 56), BoardGrey);
}

TEST_F(CairoSurfaceAtScale2, CirclesAndTextAreDrawnAtDeviceResolution) {
  SurfaceEllipse(10, 10, 30, 30, Black, CircleFill);
  EXPECT_EQ(Pixel(40, 40), CircleFill);  // board (20, 20)
  EXPECT_EQ(Pixel(40, 20), Black);       // board (20, 10), on the pen's middle
  EXPECT_EQ(Pixel(20, 20), BoardGrey);   // board (10, 10), the box's corner
  // A picture drawn at board resolution and doubled has every aligned 2 x 2
  // block of one colour; a sharp one has detail within the blocks.
  auto detailed = [] {
    int blocks = 0;
    for (int y = 0; y + 1 < Height(); y += 2)
      for (int x = 0; x + 1 < Width(); x += 2) {
        const Colour c = Pixel(x, y);
        if (Pixel(x + 1, y) != c || Pixel(x, y + 1) != c || Pixel(x + 1, y + 1) != c) ++blocks;
      }
    return blocks;
  };
  EXPECT_GT(detailed(), 20);

  // Text: the same board size as at scale 1, painted with twice the pixels.
  SurfaceClear(BoardGrey);
  const TextSize size = SurfaceTextSize("H");
  const int32_t lineHeight = RasterLineHeight();
  SurfaceMoveTo(6, 4);
  SurfacePrint("H");
  const Ink ink = InkOf();
  ASSERT_FALSE(ink.empty());
  EXPECT_GT(detailed(), 4);
  RasterSetScale(1);
  EXPECT_EQ(SurfaceTextSize("H").width, size.width);
  EXPECT_EQ(RasterLineHeight(), lineHeight);
  SurfaceClear(BoardGrey);
  SurfaceMoveTo(6, 4);
  SurfacePrint("H");
  const Ink single = InkOf();
  ASSERT_FALSE(single.empty());
  EXPECT_NEAR(ink.bottom - ink.top + 1, 2 * (single.bottom - single.top + 1), 2);
  EXPECT_NEAR(ink.right - ink.left + 1, 2 * (single.right - single.left + 1), 2);
  EXPECT_NEAR(ink.top, 2 * single.top, 2);
}

}  // namespace
