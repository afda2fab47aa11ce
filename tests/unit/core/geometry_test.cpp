// Segment crossing and the circle under a point.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "core/state.h"

namespace {

struct CrossCase {
  const char* name;
  int32_t x1, y1, x2, y2;  // segment 1
  int32_t x3, y3, x4, y4;  // segment 2
  int32_t expected;
};

// 2^24 + 1 and 2^25: beyond them a 32-bit float cannot hold every integer.
constexpr int32_t Far24 = 16777217;
constexpr int32_t Far25 = 33554432;

const CrossCase CrossCases[] = {
    {"cross in the middle", 0, 0, 10, 0, 5, -5, 5, 5, 1},
    {"cross off the middle", 0, 0, 10, 10, 0, 10, 10, 0, 1},
    {"shared start", 0, 0, 10, 0, 0, 0, 0, 10, 0},
    {"shared end", 0, 0, 10, 0, 10, 0, 5, 5, 0},
    {"shared circle, overlapping the same way", 0, 0, 10, 0, 0, 0, 20, 0, 0},
    {"end of segment 2 on segment 1", 0, 0, 10, 0, 5, 0, 5, 10, 1},
    {"end of segment 1 on segment 2", 5, 0, 5, 10, 0, 0, 10, 0, 0},
    {"parallel", 0, 0, 10, 0, 0, 5, 10, 5, 0},
    {"collinear overlapping", 0, 0, 10, 0, 5, 0, 15, 0, 0},
    {"segment 1 of zero length", 3, 3, 3, 3, 0, 0, 10, 10, 0},
    {"beyond the end of segment 2", 0, 0, 10, 0, 5, 1, 5, 10, 0},
    {"beyond the end of segment 1", 0, 0, 10, 0, 11, -5, 11, 5, 0},
    {"beyond both", 0, 0, 1, 1, 5, 0, 6, -1, 0},
    // Meets at (0.5, 0), which rounds to the even 0: the start of segment 1.
    {"half a pixel from the start", 0, 0, 4, 0, 0, -10, 1, 10, 0},
    // Meets at (3.5, 0), which rounds to the even 4: the end of segment 1.
    {"half a pixel from the end", 0, 0, 4, 0, 3, -10, 4, 10, 0},
    {"one and a half pixels in", 0, 0, 4, 0, 1, -10, 2, 10, 1},
    // Segment 2 stops one pixel short, but t = (2^24 + 1) / 2^24 rounds to
    // the float 1, which still counts as on segment 2.
    {"place along segment 2 rounded to float", -10, 0, 10, 0, 1, -Far24, 1, -1, 1},
    // Direction 2^25 - 1 is held as the float 2^25, so t is exactly 1.
    {"direction of segment 2 rounded to float", -10, 0, 10, 0, 1, -Far25, 1, -1, 1},
    // Direction 2^25 + 1 is held as the float 2^25: the meeting point is
    // worked out one pixel short of P2, so passing through P2 counts.
    {"direction of segment 1 rounded to float", 0, 0, Far25 + 1, 0, Far25 + 1, -10, Far25 + 1, 10,
     1},
    {"no overflow at the ends of the range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN,
     INT32_MAX, INT32_MAX, INT32_MIN, 1},
};

TEST(LINESCRO, DecidesEveryKindOfMeeting) {
  for (const CrossCase& c : CrossCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LINESCRO(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.expected);
  }
}

struct UnderCase {
  const char* name;
  std::vector<Circle> circles;  // with element 0
  int32_t r;
  Circle point;
  int32_t expected;
};

TEST(CIRCLEUN, FindsTheLowestNumberedCircleWithinR) {
  const std::vector<Circle> one{{}, {100, 100}};
  const UnderCase cases[] = {
      {"distance 19.8 is on it", one, 20, {114, 114}, 1},
      {"distance 20.5 rounds to 21", one, 20, {114, 115}, 0},
      {"exactly R", one, 20, {120, 100}, 1},
      {"the centre", one, 20, {100, 100}, 1},
      {"R 0 catches only the centre", one, 0, {100, 100}, 1},
      {"R 0 misses one pixel off", one, 0, {101, 100}, 0},
      {"negative R catches nothing", one, -1, {100, 100}, 0},
      {"lowest number wins, not the nearest", {{}, {100, 100}, {104, 100}}, 20, {104, 100}, 1},
      {"a later circle when the first misses", {{}, {0, 0}, {104, 100}}, 20, {104, 100}, 2},
      {"no circles", {{}}, 20, {0, 0}, 0},
      {"far apart without overflow",
       {{}, {INT32_MAX, INT32_MAX}},
       INT32_MAX,
       {INT32_MIN, INT32_MIN},
       0},
      {"at the edge of the range",
       {{}, {INT32_MAX, INT32_MIN}},
       20,
       {INT32_MAX - 10, INT32_MIN},
       1},
  };
  for (const UnderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    Game.Circles = c.circles;
    Game.R = c.r;
    EXPECT_EQ(CIRCLEUN(c.point), c.expected);
  }
}

}  // namespace
