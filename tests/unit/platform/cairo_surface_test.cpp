// The Linux surface read back pixel by pixel: the drawing calls of the board go
// through the portable surface (rounding, current position, line width) into
// the cairo raster, and the test looks at the pixels of the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gtk/raster_buffer.h"
#include "platform/raster.h"
#include "view/surface.h"

// The test has no screen; showing the buffer has nothing to do.
void RasterShow() {}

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
  for (auto [x, y] : {std::pair{11, 11}, {28, 28}, {20, 6}, {34, 20}})
    EXPECT_EQ(Pixel(x, y), BoardGrey) << x << "," << y;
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

}  // namespace
