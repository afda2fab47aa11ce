// The crossing marks as a platform's raster paints them: over random boards,
// the pixel at the meeting point of every pair the count finds crossing is
// the white of a mark, and every white pixel of the picture lies in the mark
// of a counted pair. Shared by the frame tests of the Linux (cairo) and the
// Windows (GDI) rasters; `pixels` draws the board and returns its pixels row
// after row, red, green and blue in the low three bytes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/crossings.h"
#include "core/rounding.h"
#include "core/state.h"
#include "random_boards.h"
#include "view/highlight.h"

namespace marks {

struct Point {
  int32_t x, y;
};

// Meeting points of the pairs of the crossover list.
inline std::vector<Point> CountedPoints() {
  std::string list;
  CountCrossingsAllPairs(Game.Circles, Game.Lines, list);
  std::vector<Point> points;
  std::istringstream in(list);
  int32_t a = 0, b = 0;
  auto at = [](int32_t circle) { return Game.Circles[static_cast<size_t>(circle)]; };
  auto d = [](int32_t from, int32_t to) { return static_cast<double>(from) - to; };
  while (in >> a >> b) {
    const Line& la = Game.Lines[static_cast<size_t>(a)];
    const Line& lb = Game.Lines[static_cast<size_t>(b)];
    const Circle p = at(la.c1), q = at(la.c2), u = at(lb.c1), v = at(lb.c2);
    const double rx = d(q.x, p.x), ry = d(q.y, p.y), sx = d(v.x, u.x), sy = d(v.y, u.y);
    const double t = (d(u.x, p.x) * sy - d(u.y, p.y) * sx) / (rx * sy - ry * sx);
    points.push_back({RoundToInt32(p.x + t * rx), RoundToInt32(p.y + t * ry)});
  }
  return points;
}

inline void CheckMarks(int32_t width, int32_t height,
                       const std::function<std::vector<uint32_t>()>& pixels) {
  RandomBoards boards(width, height);
  int64_t seen = 0;
  for (int32_t round = 0; round < 40; ++round) {
    SCOPED_TRACE("seed " + std::to_string(boards.seed()) + ", round " + std::to_string(round));
    boards.NewBoard();
    // Nothing over the board: the overlays' text would cover marks.
    Game.ShowStats = Game.ShowTime = Game.ShowCrossList = 0;
    Game.StatusText.clear();
    Game.CrossMarks = 0;
    // Drawn twice without marks first, so that a raster that keeps the
    // picture of a board holding still has kept it: the marks must not be
    // missing from a kept picture put back.
    pixels();
    pixels();
    Game.CrossMarks = 1;
    const std::vector<Point> points = CountedPoints();
    const std::vector<uint32_t> picture = pixels();
    ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height);
    auto white = [&](int32_t x, int32_t y) {
      return (picture[static_cast<size_t>(y) * width + x] & 0xFFFFFF) == 0xFFFFFF;
    };
    auto closeBy = [](Point a, Point b, double within) {
      return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y) <= within;
    };
    for (size_t i = 0; i < points.size(); ++i) {
      const Point p = points[i];
      if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
      // A later mark close by may ring this one's centre in black.
      bool crowded = false;
      for (size_t j = i + 1; j < points.size(); ++j)
        crowded = crowded || closeBy(p, points[j], 2.0 * CrossMarkRadius + 2);
      if (crowded) continue;
      EXPECT_TRUE(white(p.x, p.y)) << "no mark at (" << p.x << ", " << p.y << ")";
      ++seen;
    }
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        if (!white(x, y)) continue;
        bool inMark = false;
        for (const Point& p : points) inMark = inMark || closeBy({x, y}, p, CrossMarkRadius + 1.5);
        ASSERT_TRUE(inMark) << "white at (" << x << ", " << y << ") away from every crossing";
      }
  }
  EXPECT_GT(seen, 100);
}

}  // namespace marks
