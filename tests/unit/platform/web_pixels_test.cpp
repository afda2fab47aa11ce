// The web page's pixel drawing: the coverage of its shapes against a finely
// sampled one, and what pressing a mask does to the image, whole and within
// parts of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/picture/call_list.h"
#include "platform/web/pixels.h"

namespace {

using Inside = std::function<bool(double, double)>;

// Coverage of pixel (x, y) by `inside`, from 24 x 24 samples.
double Reference(const Inside& inside, int32_t x, int32_t y) {
  int hits = 0;
  // The samples sit in the middles of the grid's cells, so none lies on the pixel's border. One
  // sample weighs 1/576, less than half a step of the 255 coverage levels.
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) hits += inside(x + (i + 0.5) / 24, y + (j + 0.5) / 24) ? 1 : 0;
  return hits / 576.0;
}

// Every pixel of the box within 12 (of 255) of the reference (by as much two
// sampled edges can part), and the summed coverage within half a percent of
// it (and of one pixel).
void ExpectCoverage(const webpixels::Mask& mask, const Inside& inside, int32_t left, int32_t top,
                    int32_t right, int32_t bottom, const std::string& what) {
  // Starts at zero, so a pixel the mask has no run for is compared as uncovered and a missing run
  // shows up as an error.
  std::vector<double> got(static_cast<size_t>(right - left) * (bottom - top), 0);
  for (const webpixels::Mask::Run& run : mask.runs) {
    // Guards the indexing below. A failure leaves only this helper, and the calling test goes on
    // with its next shape.
    ASSERT_TRUE(run.row >= top && run.row < bottom && run.column >= left &&
                run.column + run.length <= right)
        << what << ": a run outside the shape's box";
    // A run's coverages lie in one shared array from run.first on. Subtracting left and top lets
    // the box begin at negative pixels.
    for (int32_t k = 0; k < run.length; ++k)
      got[static_cast<size_t>(run.row - top) * (right - left) + run.column + k - left] =
          mask.coverage[run.first + k] / 255.0;
  }
  double sum = 0, expected = 0;
  int worst = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      const double reference = Reference(inside, x, y);
      const double c = got[static_cast<size_t>(y - top) * (right - left) + x - left];
      sum += c, expected += reference;
      worst = std::max(worst, static_cast<int>(std::lround(std::fabs(c - reference) * 255)));
    }
  }
  EXPECT_LE(worst, 12) << what;
  // The sum catches a small error that leans the same way everywhere: 12 levels too many on 1000
  // covered pixels would pass the check above, yet add about 47 pixels where 5 are allowed. Below
  // 200 pixels the allowance stays at one.
  EXPECT_NEAR(sum, expected, std::max(1.0, expected * 0.005)) << what;
}

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  // Clamping t to the segment gives the line round ends, as points beyond an end are measured from
  // that end. A segment of no length would divide by zero, so it is treated as its start point.
  const double t = l2 == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

TEST(WebPixels, LinesCoverWhatLiesWithinHalfTheirWidthOfTheSegment) {
  std::mt19937 random(7);
  // Keeps each line inside the 100 x 100 box that ExpectCoverage insists on: the farthest end is
  // 56 + 30 = 86, and half of the largest width adds 4.5.
  std::uniform_real_distribution<double> place(8, 56);
  for (const double width : {1.0, 3.0, 4.5, 9.0}) {
    for (int n = 0; n < 7; ++n) {
      const double ax = place(random), ay = place(random);
      // Across, down, flat and of no length among them.
      const double bx = n == 0 || n == 6 ? ax : n == 1 ? ax + 30 : place(random);
      const double by = n == 0   ? ay
                        : n == 1 ? ay
                        : n == 2 ? ay + 0.25
                        : n == 6 ? ay + 30
                                 : place(random);
      webpixels::Mask mask;
      webpixels::LineMask(mask, ax, ay, bx, by, width);
      ExpectCoverage(
          mask,
          [&](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= width / 2; }, 0,
          0, 100, 100,
          "line " + std::to_string(ax) + "," + std::to_string(ay) + " to " + std::to_string(bx) +
              "," + std::to_string(by) + " width " + std::to_string(width));
    }
  }
}

TEST(WebPixels, EllipsesFillTheirInsideAndOutlineTheirEdge) {
  struct Case {
    double cx, cy, rx, ry, width;
  };
  for (const Case& c : std::vector<Case>{{40, 40, 20, 20, 3},
                                         {40.5, 39.25, 30, 30, 9},
                                         {50, 50, 3, 3, 3},
                                         {45, 40, 35, 12, 4.5},
                                         {40, 40, 1.5, 2, 1},
                                         {40.75, 40.5, 45, 45, 1}}) {
    const std::string what = "ellipse " + std::to_string(c.cx) + "," + std::to_string(c.cy) +
                             " radii " + std::to_string(c.rx) + "," + std::to_string(c.ry);
    const auto f = [&](double x, double y) {
      return std::hypot((x - c.cx) / c.rx, (y - c.cy) / c.ry);
    };
    webpixels::Mask mask;
    // The cast cuts towards zero, which for a negative edge moves inwards: 40.75 - 45 - 1 = -5.25
    // becomes -5. The two extra pixels make up for it and give -7.
    const int32_t left = static_cast<int32_t>(c.cx - c.rx - c.width) - 2;
    const int32_t top = static_cast<int32_t>(c.cy - c.ry - c.width) - 2;
    const int32_t right = static_cast<int32_t>(c.cx + c.rx + c.width) + 2;
    const int32_t bottom = static_cast<int32_t>(c.cy + c.ry + c.width) + 2;
    // The same mask is filled again for the outline below, so each of these functions has to
    // replace what the mask held before.
    webpixels::EllipseFillMask(mask, c.cx, c.cy, c.rx, c.ry);
    ExpectCoverage(
        mask, [&](double x, double y) { return f(x, y) <= 1; }, left, top, right, bottom,
        what + " filled");
    // The outline of a circle: points within half the width of it.
    webpixels::EllipseOutlineMask(mask, c.cx, c.cy, c.rx, c.ry, c.width);
    // Only for a circle is the distance to the edge simply the distance to the centre less the
    // radius, so the outlines of the other ellipses are drawn but not compared.
    if (c.rx == c.ry)
      ExpectCoverage(
          mask,
          [&](double x, double y) {
            return std::fabs(std::hypot(x - c.cx, y - c.cy) - c.rx) <= c.width / 2;
          },
          left, top, right, bottom, what + " outlined");
  }
}

TEST(WebPixels, BoxesCoverPartPixelsByTheirShare) {
  webpixels::Mask mask;
  // Pixel 2, 3 is covered by 0.75 across and 0.5 down, so by 0.375. The edges lie on quarters,
  // which fall between the 24 samples, so the reference is exact here.
  webpixels::BoxMask(mask, 2.25, 3.5, 10.75, 4.75);
  ExpectCoverage(
      mask, [](double x, double y) { return x >= 2.25 && x < 10.75 && y >= 3.5 && y < 4.75; }, 0, 0,
      16, 8, "box");
}

TEST(WebPixels, PressBlendsByCoverageInsideTheClip) {
  constexpr int32_t W = 200, H = 20;
  std::vector<uint32_t> pixels(W * H, webpixels::PixelOf(0x102030));
  webpixels::Image image{pixels.data(), W, H};
  // One row of coverages 0, 128 and 255; the clip cuts off its last pixel and
  // the row beneath.
  std::vector<uint8_t> alpha(2 * 40, 0);
  for (int k = 0; k < 40; ++k) alpha[k] = static_cast<uint8_t>(k < 10 ? 255 : k < 20 ? 128 : 0);
  for (int k = 40; k < 80; ++k) alpha[k] = 255;
  webpixels::Mask mask;
  webpixels::AlphaMask(mask, alpha.data(), 40, 2);
  // The mask's corner goes to 120, 5. The clip ends before column 125 and row 6, which leaves the
  // mask's columns 0 to 4 of its first row, all of full coverage.
  webpixels::Press(image, mask, 120, 5, webpixels::PixelOf(0xFFFFFF), {0, 0, 125, 6});
  const uint32_t before = webpixels::PixelOf(0x102030);
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * W + x];
      if (y == 5 && x >= 120 && x < 125) {
        // Full coverage must give the colour itself, with the top byte at 255 and no rounding
        // loss.
        EXPECT_EQ(p, 0xFFFFFFFFu) << x;
      } else {
        EXPECT_EQ(p, before) << x << "," << y;
      }
    }
  }
  // Half coverage lands half way, each channel rounded.
  webpixels::Press(image, mask, 0, 10, webpixels::PixelOf(0xFFFFFF));
  // Column 15 lies in the stretch of coverage 128, and row 10 was not touched by the clipped
  // press, so the ground is still the first colour.
  const uint32_t half = pixels[10 * W + 15];
  // Here (48 * 127 + 255 * 128) / 255 is about 151.9. The three channels of the ground differ, so
  // a swapped order would fail as well.
  EXPECT_NEAR(half & 0xFF, (0x30 * 127 + 255 * 128) / 255.0, 1);
  EXPECT_NEAR((half >> 8) & 0xFF, (0x20 * 127 + 255 * 128) / 255.0, 1);
  EXPECT_NEAR((half >> 16) & 0xFF, (0x10 * 127 + 255 * 128) / 255.0, 1);
  EXPECT_EQ(half >> 24, 0xFFu);
}

// Lines pressed within random bands of spans (and rows): every pixel inside
// them is the one the whole presses give, every pixel outside is left as it
// was.
TEST(WebPixels, PressWithinBandsMakesThosePixelsAsAWholePress) {
  constexpr int32_t W = 120, H = 90;
  std::mt19937 random(7);
  const auto uniform = [&](int32_t from, int32_t to) {
    return std::uniform_int_distribution<int32_t>(from, to)(random);
  };
  int pressedIn[2] = {0, 0};
  for (int round = 0; round < 20; ++round) {
    // Half the rounds keep the presses to some rows too.
    const int32_t rowsTop = round % 2 ? uniform(-3, 40) : 0;
    // The rows may start above the image or end below it, up to 40 + 60 = 100 for a height of 90,
    // so Press has to cut them to the image.
    const int32_t rowsBottom = round % 2 ? rowsTop + uniform(20, 60) : H;
    webpixels::Bands bands;
    std::vector<uint8_t> inside(W * H, 0);
    // Bands are made from top to bottom without overlap and may touch, since the step between them
    // can be 0. They may also begin above the image or end below it.
    for (int32_t top = uniform(-4, 6); top < H + 4;) {
      const int32_t bottom = top + uniform(1, 12);
      webpixels::Band band{top, bottom, {}};
      for (int32_t left = uniform(-5, 20); left < W + 5;) {
        const int32_t right = left + uniform(1, 30);
        band.spans.push_back({left, right});
        // Marks the allowed pixels independently of Press, cut to the image so that no index
        // leaves the array.
        for (int32_t y = std::max({top, rowsTop, 0}); y < std::min({bottom, rowsBottom, H}); ++y)
          for (int32_t x = std::max(left, 0); x < std::min(right, W); ++x) inside[y * W + x] = 1;
        // Spans in a band run from left to right with at least one pixel between them.
        left = right + uniform(1, 25);
      }
      bands.push_back(band);
      top = bottom + uniform(0, 9);
    }
    const uint32_t ground = webpixels::PixelOf(0x405060);
    std::vector<uint32_t> whole(W * H, ground), within(W * H, ground);
    webpixels::Image wholeImage{whole.data(), W, H}, withinImage{within.data(), W, H};
    for (int line = 0; line < 3; ++line) {
      webpixels::Mask mask;
      // The order in which these arguments are evaluated is up to the compiler, so the same seed
      // can draw other lines elsewhere.
      webpixels::LineMask(mask, uniform(0, 40) + 0.3, uniform(0, 30) + 0.6, uniform(0, 80) + 0.5,
                          uniform(0, 60) + 0.25, uniform(1, 9) / 2.0);
      const uint32_t pixel = webpixels::PixelOf(static_cast<uint32_t>(uniform(0, 0xFFFFFF)));
      // Negative offsets push part of a mask over the left or top edge of the image.
      const int64_t x = uniform(-10, 50), y = uniform(-10, 40);
      webpixels::Press(wholeImage, mask, x, y, pixel);
      // Both images get the same masks in the same order, because each press blends with what the
      // earlier ones left.
      webpixels::Press(withinImage, mask, x, y, pixel, {0, rowsTop, W, rowsBottom}, &bands);
    }
    int pressed = 0;
    for (int32_t i = 0; i < W * H; ++i) {
      // Compared exactly and not within a tolerance: keeping to bands may choose pixels but must
      // not change their blending.
      ASSERT_EQ(within[i], inside[i] ? whole[i] : ground) << round << ": " << i % W << "," << i / W;
      pressed += inside[i] && whole[i] != ground;
    }
    pressedIn[round % 2] += pressed;
  }
  // The lines reached into the bands, with rows kept to and without.
  EXPECT_GT(pressedIn[0], 0);
  // Without these counts the test would also pass if no line ever met a band.
  EXPECT_GT(pressedIn[1], 0);
}

// The page's raster draws a line of board pixels between its points' pixel
// centres at its pixel ratio; the pieces the damage takes of it, cut as
// close as its masks reach, hold every device pixel its mask touches.
TEST(WebPixels, LinePiecesHoldEveryPixelTheLineTouches) {
  constexpr int64_t W = 300, H = 200;
  std::mt19937 random(11);
  const auto uniform = [&](int32_t from, int32_t to) {
    return std::uniform_int_distribution<int32_t>(from, to)(random);
  };
  for (const double scale : {1.0, 1.5, 2.625, 3.0}) {
    // The fringe is in device pixels, and dividing it by the scale turns it into board pixels, the
    // unit of the bounds.
    const picture::Bounds bounds{W, H, static_cast<int32_t>(std::ceil(scale)), 16,
                                 webpixels::LineMaskFringe / scale};
    for (int n = 0; n < 40; ++n) {
      const int32_t width = n % 3 == 0 ? 3 : 1;
      picture::Call line =
          picture::Shape(picture::Call::Kind::StampLine, uniform(5, W - 5), uniform(5, H - 5),
                         uniform(5, W - 5), uniform(5, H - 5), width, 0);
      if (n % 5 == 0) line.y2 = line.y1;  // flat among them
      // Worked out after y2 may have been changed, since a box from the old end point would not
      // fit the line.
      line.box = bounds.Within(picture::ShapeBox(line.x1, line.y1, line.x2, line.y2, width));
      webpixels::Mask mask;
      // Adding a half before scaling gives the pixel's centre: board pixel 10 at scale 1.5 lies at
      // 15.75.
      webpixels::LineMask(mask, (line.x1 + 0.5) * scale, (line.y1 + 0.5) * scale,
                          (line.x2 + 0.5) * scale, (line.y2 + 0.5) * scale, width * scale);
      std::vector<picture::Box> pieces;
      picture::AnyPiece(line, bounds, [&](const picture::Box& box) {
        // Rounded outwards, so a device pixel that a piece covers only in part counts as held: 3
        // to 5 at scale 1.5 is 4.5 to 7.5 and becomes 4 to 8.
        pieces.push_back({static_cast<int64_t>(std::floor(box.left * scale)),
                          static_cast<int64_t>(std::floor(box.top * scale)),
                          static_cast<int64_t>(std::ceil(box.right * scale)),
                          static_cast<int64_t>(std::ceil(box.bottom * scale))});
        return false;
      });
      // Each pixel of a run counts, whatever its coverage, and one piece holding it is enough.
      for (const webpixels::Mask::Run& run : mask.runs)
        for (int32_t x = run.column; x < run.column + run.length; ++x) {
          bool held = false;
          for (const picture::Box& p : pieces)
            held = held || (x >= p.left && x < p.right && run.row >= p.top && run.row < p.bottom);
          ASSERT_TRUE(held) << "scale " << scale << ", line " << line.x1 << "," << line.y1 << " to "
                            << line.x2 << "," << line.y2 << ": device pixel " << x << ","
                            << run.row;
        }
    }
  }
}

TEST(WebPixels, FillOfABoxIsCutToTheImage) {
  constexpr int32_t W = 30, H = 10;
  std::vector<uint32_t> pixels(W * H, 1);
  webpixels::Image image{pixels.data(), W, H};
  // Right and bottom are exclusive, so this leaves columns 0 to 3 of rows 8 and 9, and the next
  // call columns 25 to 29 of row 0. Cutting must come before the writing, or -5 would reach into
  // the row before.
  webpixels::Fill(image, 2, {-5, 8, 4, 40});
  webpixels::Fill(image, 3, {25, -3, 60, 1});
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      EXPECT_EQ(pixels[y * W + x], (x < 4 && y >= 8)    ? 2u
                                   : (x >= 25 && y < 1) ? 3u
                                                        : 1u)
          << x << "," << y;
}

}  // namespace
