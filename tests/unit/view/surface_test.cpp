// The portable surface over the recording raster: rounding, the current
// position, what reaches the raster, and threads that have not attached.
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "drawing_fixture.h"

namespace drawing {
namespace {

using SurfaceTest = DrawingTest;

// One coordinate handed to the surface and the whole pixel expected in the recorded operation.
struct Rounding {
  double in;
  int32_t out;
};

TEST_F(SurfaceTest, RoundsEveryCoordinateHalfToEven) {
  // Ties go to the even neighbour, so 10.5 gives 10 but 11.5 gives 12, and -1.5 gives -2. Values
  // beyond the 32-bit range stop at its ends: 1e12 becomes 2147483647 instead of wrapping.
  const Rounding cases[] = {{10.5, 10}, {11.5, 12},         {-0.5, 0},
                            {-1.5, -2}, {2.4999, 2},        {2.5001, 3},
                            {-7.6, -8}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
  for (const Rounding& c : cases) {
    headless::ClearRasterOps();
    // The input passes through a line's start x and end y and an ellipse's left and bottom, so
    // each of the three calls has to round it.
    SurfaceMoveTo(c.in, 0);
    SurfaceLineTo(0, c.in, Black);
    SurfaceEllipse(c.in, 0, 0, c.in, Black, Black);
    std::vector<Op> ops = headless::RasterOps();
    // Only the line and the ellipse are recorded; moving the current position adds no operation.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].x1, c.out) << c.in;
    EXPECT_EQ(ops[0].y2, c.out) << c.in;
    EXPECT_EQ(ops[1].x1, c.out) << c.in;
    EXPECT_EQ(ops[1].y2, c.out) << c.in;
  }
}

TEST_F(SurfaceTest, LinesRunFromTheCurrentPositionWhichClearResets) {
  SurfaceMoveTo(5, 6);
  SurfaceLineTo(20, 30, LineRed);
  SurfaceLineTo(40, 50, LineBlue);  // continues from (20, 30)
  SurfaceMoveTo(70, 80);
  // Clearing puts the current position back at (0, 0), so the move to (70, 80) is lost and the
  // last line starts at the origin.
  SurfaceClear(BoardGrey);
  SurfaceLineTo(1, 2, LineRed);  // from (0, 0)

  std::vector<Op> lines = OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 3u);
  auto ends = [](const Op& op) { return std::vector<int32_t>{op.x1, op.y1, op.x2, op.y2}; };
  EXPECT_EQ(ends(lines[0]), (std::vector<int32_t>{5, 6, 20, 30}));
  EXPECT_EQ(ends(lines[1]), (std::vector<int32_t>{20, 30, 40, 50}));
  EXPECT_EQ(ends(lines[2]), (std::vector<int32_t>{0, 0, 1, 2}));
  EXPECT_EQ(lines[0].colour, LineRed);
  EXPECT_EQ(lines[1].colour, LineBlue);
  EXPECT_EQ(lines[0].width, 3);
}

TEST_F(SurfaceTest, PrintMovesToTheStartOfTheNextLineAndEmptyTextDrawsNothing) {
  // The pitch between printed lines is the third figure, 24, not the character height of 20. From
  // y = 7 the second text lands at 31; the empty one records nothing but still takes the line at
  // 55, which puts the last at 79. After the first print x is 0, not 35.
  headless::SetTextMetrics(10, 20, 24);
  SurfaceMoveTo(35, 7);
  SurfacePrint("one");
  SurfacePrint("two");
  SurfacePrint("");
  SurfacePrint("four");
  EXPECT_EQ(Texts(), (std::vector<Placed>{{"one", 35, 7}, {"two", 0, 31}, {"four", 0, 79}}));
}

TEST_F(SurfaceTest, PrintAtTheBottomOfTheRangeDoesNotWrapToTheTop) {
  constexpr int32_t bottom = std::numeric_limits<int32_t>::max();
  // One pixel above the largest coordinate, adding the line pitch would overflow. The next line
  // has to stop at the maximum, not come out negative.
  SurfaceMoveTo(0, bottom - 1);
  SurfacePrint("a");
  SurfacePrint("b");
  EXPECT_EQ(Texts(), (std::vector<Placed>{{"a", 0, bottom - 1}, {"b", 0, bottom}}));
}

TEST_F(SurfaceTest, HandsSettingsAndSizesToTheRaster) {
  // Each side is raised to at least 1, so 0 by -5 reaches the raster as 1 by 1.
  SurfaceResize(0, -5);
  SurfaceResize(640, 480);
  SurfaceSetColours(LineRed, BoardGrey);
  SurfaceMoveTo(1, 1);
  SurfacePrint("x");
  // Three characters of width 7 measure 21. The height comes from the second figure, 30, and not
  // from the line pitch of 24.
  headless::SetTextMetrics(7, 30, 24);
  TextSize size = SurfaceTextSize("XYZ");
  EXPECT_EQ(size.width, 21);
  EXPECT_EQ(size.height, 30);

  std::vector<Op> resizes = OpsOf(Kind::Resize);
  ASSERT_EQ(resizes.size(), 2u);
  EXPECT_EQ((std::vector<int32_t>{resizes[0].x2, resizes[0].y2}), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ((std::vector<int32_t>{resizes[1].x2, resizes[1].y2}), (std::vector<int32_t>{640, 480}));
  std::vector<Op> texts = OpsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].colour, LineRed);
  EXPECT_EQ(texts[0].background, BoardGrey);
  // The size comes from the large font that the fixture's SetUp selects.
  EXPECT_EQ(texts[0].points, 20);
}

TEST_F(SurfaceTest, DoesNothingOnAThreadThatHasNotAttached) {
  // Both results start at values the thread must overwrite: a size left at -1 or a flag left true
  // would show that the call's answer never arrived.
  TextSize size{-1, -1};
  bool attached = true;
  std::thread([&] {
    attached = SurfaceAttached();
    SurfaceResize(10, 10);
    SurfaceSelectFont(SmallFont());
    SurfaceClear(BoardGrey);
    SurfaceMoveTo(1, 2);
    SurfaceLineTo(3, 4, LineRed);
    SurfaceEllipse(1, 2, 3, 4, Black, CircleFill);
    SurfacePrint("text");
    size = SurfaceTextSize("text");
    SurfaceShow();
  }).join();
  EXPECT_FALSE(attached);
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 0);
  EXPECT_TRUE(headless::RasterOps().empty());

  // Its calls left the attached thread's current position alone.
  SurfaceMoveTo(9, 9);
  // The main thread has its position at (9, 9). If the move made on the other thread reached it,
  // the line below would start at x = 100.
  std::thread([] { SurfaceMoveTo(100, 100); }).join();
  SurfaceLineTo(10, 10, LineRed);
  std::vector<Op> lines = OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, 9);
}

}  // namespace
}  // namespace drawing
