// The crossing count with its crossover list, and the colour of each line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/crossings.h"
#include "core/state.h"

namespace {

constexpr int32_t Blue = 0xFF0000;
constexpr int32_t Red = 0x0000FF;

struct Segment {
  Circle from, to;
};

// A board on which every line has two circles of its own.
void BoardOfSegments(const std::vector<Segment>& segments) {
  ResetGameState();
  for (const Segment& s : segments) {
    Game.Circles.push_back(s.from);
    Game.Circles.push_back(s.to);
    const int32_t last = UpperBound(Game.Circles);
    Game.Lines.push_back({last - 1, last});
  }
}

// A segment far to the right that crosses nothing: the n-th of its kind.
Segment Apart(int32_t n) { return {{1000 + 100 * n, 500}, {1010 + 100 * n, 500}}; }

// Colours of lines 1 to n, each drawn between its own circles.
std::vector<int32_t> Colours() {
  std::vector<int32_t> out;
  for (int32_t k = 1; k <= UpperBound(Game.Lines); ++k) {
    const Line& l = Game.Lines[static_cast<size_t>(k)];
    const Circle& a = Game.Circles[static_cast<size_t>(l.c1)];
    const Circle& b = Game.Circles[static_cast<size_t>(l.c2)];
    out.push_back(LINECOLO(k, a.x, a.y, b.x, b.y));
  }
  return out;
}

TEST(Crossings, NoLinesOrOneLineCrossNothing) {
  ResetGameState();
  Game.CrossList = "left over";
  EXPECT_EQ(GETCROSS(), 0);
  EXPECT_EQ(Game.CrossList, "");

  BoardOfSegments({{{0, 0}, {10, 10}}});
  EXPECT_EQ(GETCROSS(), 0);
  EXPECT_EQ(Game.CrossList, "");
  EXPECT_EQ(Colours(), (std::vector<int32_t>{Blue}));
}

TEST(Crossings, ListsEachCrossingPairLowerNumberFirst) {
  const Segment x1{{0, 0}, {10, 10}}, x5{{0, 10}, {10, 0}};
  const Segment x2{{100, 0}, {110, 10}}, x7{{100, 10}, {110, 0}};
  BoardOfSegments({x1, x2, Apart(3), Apart(4), x5, Apart(6), x7});
  Game.CrossList = "stale";
  EXPECT_EQ(GETCROSS(), 2);
  EXPECT_EQ(Game.CrossList, " 1 5\r\n 2 7");
  EXPECT_EQ(Colours(), (std::vector<int32_t>{Red, Red, Blue, Blue, Red, Blue, Red}));
}

TEST(Crossings, ThreeLinesAllCrossingComeInPairOrder) {
  BoardOfSegments({{{0, 10}, {30, 10}}, {{5, 0}, {25, 30}}, {{25, 0}, {5, 30}}});
  EXPECT_EQ(GETCROSS(), 3);
  EXPECT_EQ(Game.CrossList, " 1 2\r\n 1 3\r\n 2 3");
  EXPECT_EQ(Colours(), (std::vector<int32_t>{Red, Red, Red}));
}

TEST(Crossings, TwoDigitLineNumbers) {
  std::vector<Segment> segments;
  for (int32_t n = 1; n <= 12; ++n) segments.push_back(Apart(n));
  segments[8] = {{0, 0}, {10, 10}};   // line 9
  segments[11] = {{0, 10}, {10, 0}};  // line 12
  BoardOfSegments(segments);
  EXPECT_EQ(GETCROSS(), 1);
  EXPECT_EQ(Game.CrossList, " 9 12");
}

TEST(Crossings, LinesSharingACircleNeverCount) {
  // Circle 1 is shared: once lying along the same direction, once in a V.
  ResetGameState();
  Game.Circles = {{}, {0, 0}, {10, 0}, {20, 0}, {20, 20}};
  Game.Lines = {{}, {1, 2}, {1, 3}, {4, 1}};
  EXPECT_EQ(GETCROSS(), 0);
  EXPECT_EQ(Game.CrossList, "");
  EXPECT_EQ(Colours(), (std::vector<int32_t>{Blue, Blue, Blue}));
}

TEST(Crossings, CircleOnAnotherLineCountsOnlyOneWayRound) {
  // Circle 1 at (5, 0) lies on the body of the line from (0, 0) to (10, 0).
  const std::vector<Circle> circles{{}, {5, 0}, {5, 10}, {0, 0}, {10, 0}};
  const Line endsOnBody{1, 2}, carriesCircle{3, 4};
  struct Order {
    const char* name;
    std::vector<Line> lines;
    int32_t count;
    std::string list;
    std::vector<int32_t> colours;
  };
  const Order orders[] = {
      {"the line that ends there first", {{}, endsOnBody, carriesCircle}, 0, "", {Blue, Red}},
      {"the line carrying the circle first",
       {{}, carriesCircle, endsOnBody},
       1,
       " 1 2",
       {Red, Blue}},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    ResetGameState();
    Game.Circles = circles;
    Game.Lines = o.lines;
    EXPECT_EQ(GETCROSS(), o.count);
    EXPECT_EQ(Game.CrossList, o.list);
    EXPECT_EQ(Colours(), o.colours);
  }
}

TEST(Crossings, ColourFollowsTheEndsTheCallerPasses) {
  // The drawing passes a line's own ends; the colour is that of the segment
  // given, judged against the other lines where they lie now.
  BoardOfSegments({{{0, 0}, {10, 0}}, Apart(1)});
  EXPECT_EQ(LINECOLO(1, 1105, 495, 1105, 505), Red);
  EXPECT_EQ(LINECOLO(1, 0, 0, 10, 0), Blue);
}

}  // namespace

TEST(Crossings, LinesNamingMissingCirclesTakeNoPart) {
  // Lines 1 and 2 cross; line 3 names circle 9 of a four-circle board and
  // line 4 circle -1: neither is counted nor makes another line red.
  BoardOfSegments({{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}});
  Game.Lines.push_back({1, 9});
  Game.Lines.push_back({-1, 2});
  EXPECT_EQ(GETCROSS(), 1);
  EXPECT_EQ(Game.CrossList, " 1 2");
  EXPECT_EQ(LINECOLO(1, 0, 0, 10, 10), Red);
  EXPECT_EQ(LINECOLO(2, 0, 10, 10, 0), Red);
}
