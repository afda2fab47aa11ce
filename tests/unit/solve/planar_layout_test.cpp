// The planar layout on its own, judged by exact integer geometry: random
// planar graphs of every size the game meets, the shapes that stress the
// augmentation, graphs that have no such layout, and areas of every shape.
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/planar_layout.h"
#include "solve_fixture.h"

namespace solving {
namespace {

const LayoutArea Scramble{20, 80, 720, 720};

bool Inside(const std::vector<Circle>& circles, LayoutArea area) {
  for (size_t i = 1; i < circles.size(); ++i)
    if (circles[i].x < area.x1 || circles[i].x > area.x2 || circles[i].y < area.y1 ||
        circles[i].y > area.y2)
      return false;
  return true;
}

// True when the line from circle a to circle b would pass through no other
// circle and cross none of `lines`.
bool Fits(const std::vector<Circle>& circles, const std::vector<Line>& lines, Line candidate) {
  std::vector<Line> pair{{0, 0}, candidate, {0, 0}};
  for (size_t i = 1; i < circles.size(); ++i) {
    auto number = static_cast<int32_t>(i);
    if (number != candidate.c1 && number != candidate.c2 &&
        OnSegment(circles[static_cast<size_t>(candidate.c1)],
                  circles[static_cast<size_t>(candidate.c2)], circles[i]))
      return false;
  }
  for (size_t k = 1; k < lines.size(); ++k) {
    pair[2] = lines[k];
    if (!LayoutFault(circles, pair).empty()) return false;
  }
  return true;
}

// A random planar graph as the generator makes one: random places, then
// random pairs kept when they cross nothing placed and pass through no circle.
std::vector<Line> RandomPlanarLines(std::mt19937& random, int32_t n, int attempts) {
  std::uniform_int_distribution<int32_t> place(0, 60);
  std::uniform_int_distribution<int32_t> circle(1, n);
  std::vector<Circle> circles = FreshArray<Circle>(n);
  for (int32_t i = 1; i <= n; ++i) circles[static_cast<size_t>(i)] = {place(random), place(random)};
  std::vector<Line> lines{{0, 0}};
  if (!LayoutFault(circles, lines).empty()) return lines;  // two circles met: no lines at all
  for (int k = 0; k < attempts; ++k) {
    Line candidate{circle(random), circle(random)};
    if (candidate.c1 != candidate.c2 && Fits(circles, lines, candidate)) lines.push_back(candidate);
  }
  return lines;
}

TEST(PlanarLayout, RandomPlanarGraphsGetExactLayoutsInTheArea) {
  const unsigned seed = 4242;
  std::cout << "seed " << seed << "\n";
  std::mt19937 random(seed);
  for (int run = 0; run < 300; ++run) {
    int32_t n = 3 + run % 13;
    std::vector<Line> lines = RandomPlanarLines(random, n, run % 4 == 0 ? 5 : 400);
    std::optional<std::vector<Circle>> layout = PlanarLayout(lines, n, Scramble, 20);
    ASSERT_TRUE(layout.has_value()) << "run " << run;
    ASSERT_EQ(UpperBound(*layout), n);
    EXPECT_EQ((*layout)[0], Circle{});
    EXPECT_EQ(LayoutFault(*layout, lines), "") << "run " << run;
    EXPECT_TRUE(Inside(*layout, Scramble)) << "run " << run;
    // Spread out even with up to fifteen circles, more than any difficulty:
    // nothing comes within 30 pixels of a circle of radius 20 but its own lines.
    EXPECT_GT(Clearance(*layout, lines), 30.0) << "run " << run;
  }
}

struct Shape {
  const char* name;
  int32_t circles;
  std::vector<Line> lines;
};

class PlanarShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PlanarShapeTest, GetsAnExactLayout) {
  const Shape& shape = GetParam();
  std::optional<std::vector<Circle>> layout =
      PlanarLayout(shape.lines, shape.circles, Scramble, 20);
  ASSERT_TRUE(layout.has_value());
  ASSERT_EQ(UpperBound(*layout), std::max(shape.circles, 0));
  EXPECT_EQ(LayoutFault(*layout, shape.lines), "");
  EXPECT_TRUE(Inside(*layout, Scramble));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PlanarShapeTest,
    ::testing::Values(
        Shape{"NoCircles", 0, {{0, 0}}}, Shape{"OneCircle", 1, {{0, 0}}},
        Shape{"TwoJoined", 2, {{0, 0}, {1, 2}}}, Shape{"ThreeApart", 3, {{0, 0}}},
        Shape{"Star", 6, {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}},
        Shape{"TwoTriangles", 6, {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}},
        Shape{"FourAllJoined", 4, {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
        Shape{"Octahedron",
              6,
              {{0, 0},
               {1, 2},
               {1, 3},
               {1, 4},
               {1, 5},
               {6, 2},
               {6, 3},
               {6, 4},
               {6, 5},
               {2, 3},
               {3, 4},
               {4, 5},
               {5, 2}}},
        Shape{"LoopsAndRepeats", 4, {{0, 0}, {1, 1}, {1, 2}, {2, 1}, {1, 2}, {3, 4}, {4, 4}}}),
    ParamName<Shape>);

class NoPlanarLayoutTest : public ::testing::TestWithParam<Shape> {};

TEST_P(NoPlanarLayoutTest, GivesNone) {
  EXPECT_FALSE(PlanarLayout(GetParam().lines, GetParam().circles, Scramble, 20).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NoPlanarLayoutTest,
    ::testing::Values(
        Shape{"FiveAllJoined",
              5,
              {{0, 0},
               {1, 2},
               {1, 3},
               {1, 4},
               {1, 5},
               {2, 3},
               {2, 4},
               {2, 5},
               {3, 4},
               {3, 5},
               {4, 5}}},
        Shape{"ThreeToThree",
              6,
              {{0, 0}, {1, 4}, {1, 5}, {1, 6}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}}},
        Shape{"ThreeToThreeInsideMore",
              8,
              {{0, 0},
               {1, 4},
               {1, 5},
               {1, 6},
               {2, 4},
               {2, 5},
               {2, 6},
               {3, 4},
               {3, 5},
               {3, 6},
               {7, 8}}},
        Shape{"LineToCircleZero", 3, {{0, 0}, {1, 2}, {0, 3}}},
        Shape{"LineBeyondTheCircles", 3, {{0, 0}, {1, 2}, {2, 4}}}),
    ParamName<Shape>);

struct Area {
  const char* name;
  LayoutArea area;
  bool fits;  // whether the layout of twelve circles fits inside
};

class LayoutAreaTest : public ::testing::TestWithParam<Area> {};

TEST_P(LayoutAreaTest, KeepsTheLayoutExact) {
  std::mt19937 random(7);
  std::vector<Line> lines = RandomPlanarLines(random, 12, 400);
  std::optional<std::vector<Circle>> layout = PlanarLayout(lines, 12, GetParam().area, 20);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(LayoutFault(*layout, lines), "");
  LayoutArea box = GetParam().area;
  LayoutArea ordered{std::min(box.x1, box.x2), std::min(box.y1, box.y2), std::max(box.x1, box.x2),
                     std::max(box.y1, box.y2)};
  if (GetParam().fits) {
    EXPECT_TRUE(Inside(*layout, ordered));
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, LayoutAreaTest,
                         ::testing::Values(Area{"Wide", {20, 80, 1900, 300}, true},
                                           Area{"CornersReversed", {720, 720, 20, 80}, true},
                                           Area{"Tiny", {20, 80, 25, 82}, false},
                                           Area{"Point", {50, 50, 50, 50}, false},
                                           // A minimised window: the area runs the other way.
                                           Area{"Minimised", {20, 80, -80, -80}, true}),
                         ParamName<Area>);

}  // namespace
}  // namespace solving
