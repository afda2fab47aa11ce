// The board's additions read back from the recording surface: the crossing
// marks follow the count exactly (a mark for every counted pair, at the point
// where its two lines meet, and none elsewhere), the highlight widens the
// moving circle's lines and outlines it and its neighbours, the focus ring
// rings the chosen circle; none of them changes a colour or the count, and
// with all of them off the drawing is the plain one, operation for operation.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/crossings.h"
#include "core/rounding.h"
#include "drawing_fixture.h"
#include "random_boards.h"
#include "view/board.h"
#include "view/highlight.h"

namespace drawing {
namespace {

constexpr Colour White = MakeColour(255, 255, 255);

bool IsMark(const Op& op) { return op.kind == Kind::Ellipse && op.fill == White; }

std::vector<Op> Marks(const std::vector<Op>& ops) {
  std::vector<Op> marks;
  for (const Op& op : ops)
    if (IsMark(op)) marks.push_back(op);
  return marks;
}

// The operations of one whole drawing.
std::vector<Op> Drawn() {
  DRAWGAME();
  std::vector<Op> ops = headless::RasterOps();
  headless::ClearRasterOps();
  return ops;
}

bool SameOp(const Op& a, const Op& b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.colour == b.colour && a.fill == b.fill && a.width == b.width && a.text == b.text;
}

// The pairs of the crossover list, as the all-pairs count writes it.
std::vector<std::pair<int32_t, int32_t>> CountedPairs() {
  std::string list;
  CountCrossingsAllPairs(Game.Circles, Game.Lines, list);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  std::istringstream in(list);
  int32_t a = 0, b = 0;
  while (in >> a >> b) pairs.push_back({a, b});
  return pairs;
}

// Where lines a and b meet, from their ends, rounded as the surface rounds.
std::pair<int32_t, int32_t> MeetingPoint(int32_t a, int32_t b) {
  const Line& la = Game.Lines[static_cast<size_t>(a)];
  const Line& lb = Game.Lines[static_cast<size_t>(b)];
  const Circle p = Game.Circles[static_cast<size_t>(la.c1)];
  const Circle q = Game.Circles[static_cast<size_t>(la.c2)];
  const Circle u = Game.Circles[static_cast<size_t>(lb.c1)];
  const Circle v = Game.Circles[static_cast<size_t>(lb.c2)];
  auto d = [](int32_t from, int32_t to) { return static_cast<double>(from) - to; };
  const double rx = d(q.x, p.x), ry = d(q.y, p.y);
  const double sx = d(v.x, u.x), sy = d(v.y, u.y);
  const double t = (d(u.x, p.x) * sy - d(u.y, p.y) * sx) / (rx * sy - ry * sx);
  return {RoundToInt32(p.x + t * rx), RoundToInt32(p.y + t * ry)};
}

using MarksTest = DrawingTest;

// A table over random boards against the count: as many marks as counted
// pairs, each centred where its pair meets, in the order of the list.
TEST_F(MarksTest, AMarkForEveryCountedPairAtItsMeetingPointAndNoneElsewhere) {
  RandomBoards boards(800, 800);
  int64_t marked = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("seed " + std::to_string(boards.seed()) + ", round " + std::to_string(round));
    boards.NewBoard();
    for (int step = 0; step < 4; ++step, boards.Move()) {
      Game.CrossMarks = 1;  // (the boards switch it too)
      const std::vector<std::pair<int32_t, int32_t>> pairs = CountedPairs();
      const std::vector<Op> marks = Marks(Drawn());
      ASSERT_EQ(marks.size(), pairs.size());
      for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [x, y] = MeetingPoint(pairs[i].first, pairs[i].second);
        // The mark's box is rounded corner by corner: its centre may sit half
        // a pixel off the rounded point.
        EXPECT_LE(std::abs((marks[i].x1 + marks[i].x2) / 2.0 - x), 1.0) << "pair " << i;
        EXPECT_LE(std::abs((marks[i].y1 + marks[i].y2) / 2.0 - y), 1.0) << "pair " << i;
        EXPECT_EQ(marks[i].x2 - marks[i].x1, 2 * CrossMarkRadius);
        EXPECT_EQ(marks[i].colour, Black);
      }
      marked += static_cast<int64_t>(pairs.size());
    }
  }
  EXPECT_GT(marked, 0);
}

struct BodyCase {
  const char* name;
  std::vector<Line> lines;
  size_t marks;
};

// The count's own rule where a line ends on the body of another: the pair
// counts only when the line carrying the circle has the lower number, and
// only a counted pair is marked (at that circle).
TEST_F(MarksTest, FollowTheCountWhereALineEndsOnAnother) {
  const BodyCase cases[] = {
      {"the line that ends there first", {{3, 4}, {1, 2}}, 0},
      {"the line carrying the circle first", {{1, 2}, {3, 4}}, 1},
      {"lines sharing a circle", {{1, 2}, {1, 3}}, 0},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Circle 3 lies on the body of the line from circle 1 to circle 2.
    SetBoard({{100, 100}, {300, 100}, {200, 100}, {200, 300}}, c.lines);
    Game.CrossMarks = 1;
    const std::vector<Op> marks = Marks(Drawn());
    ASSERT_EQ(marks.size(), c.marks);
    EXPECT_EQ(static_cast<size_t>(GETCROSS()), c.marks);
    if (!marks.empty()) {
      EXPECT_EQ(marks[0].x1, 200 - CrossMarkRadius);
      EXPECT_EQ(marks[0].y1, 100 - CrossMarkRadius);
    }
    headless::ClearRasterOps();
  }
}

using AdditionsTest = DrawingTest;

// With the switches on, every plain operation is still drawn, in the same
// colours and order, and the count and the list stay as they are; with them
// off (or the highlight on while nothing moves) the drawing is the plain one.
TEST_F(AdditionsTest, NeverChangeAColourOrTheCountAndVanishWhenOff) {
  RandomBoards boards(800, 800);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("seed " + std::to_string(boards.seed()) + ", round " + std::to_string(round));
    boards.NewBoard();
    // The plain drawing: the boards switch the additions too.
    Game.Highlight = 0;
    Game.CrossMarks = 0;
    Game.MovingCircle = 0;
    Game.FocusCircle = 0;
    const int32_t circles = UpperBound(Game.Circles);
    const std::vector<Op> plain = Drawn();
    const std::string list = Game.CrossList;

    Game.Highlight = 1;
    const std::vector<Op> idle = Drawn();
    ASSERT_EQ(idle.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(SameOp(idle[i], plain[i])) << i;

    Game.CrossMarks = 1;
    Game.MovingCircle = circles > 0 ? boards.Between(1, circles) : 0;
    Game.FocusCircle = Game.MovingCircle;
    const std::vector<Op> added = Drawn();
    EXPECT_EQ(Game.CrossList, list);
    // The plain operations come in order among the added ones, unchanged but
    // for the heavy outlines.
    size_t next = 0;
    for (const Op& op : added) {
      if (next == plain.size()) break;
      Op expected = plain[next];
      if (op.kind == Kind::Ellipse && expected.kind == Kind::Ellipse && !IsMark(op))
        expected.width = op.width;
      if (SameOp(op, expected)) ++next;
    }
    EXPECT_EQ(next, plain.size());

    Game.Highlight = 0;
    Game.CrossMarks = 0;
    Game.MovingCircle = 0;
    Game.FocusCircle = 0;
    const std::vector<Op> off = Drawn();
    ASSERT_EQ(off.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(SameOp(off[i], plain[i])) << i;
  }
}

class AdditionsBoard : public DrawingTest {
 protected:
  // Circle 1 joined to 2 and 3; circle 4 joined to 3 alone, circle 5 to none.
  static void SetStar() {
    Game.R = 20;
    SetBoard({{100, 100}, {300, 100}, {100, 300}, {300, 300}, {500, 500}},
             {{1, 2}, {1, 3}, {3, 4}, {2, 3}});
  }
};

TEST_F(AdditionsBoard, HighlightWidensTheMovingCirclesLinesAndOutlinesItAndItsNeighbours) {
  SetStar();
  const std::vector<Op> plain = Drawn();
  Game.Highlight = 1;
  Game.MovingCircle = 1;
  const std::vector<Op> lit = Drawn();

  std::vector<Op> wide, outlines;
  for (const Op& op : lit) {
    if (op.kind == Kind::Line && op.width == HighlightLineWidth) wide.push_back(op);
    if (op.kind == Kind::Ellipse) outlines.push_back(op);
  }
  // Lines 1 and 2 again, wide, in the colours the plain drawing gave them.
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ((std::vector<int32_t>{wide[0].x1, wide[0].y1, wide[0].x2, wide[0].y2}),
            (std::vector<int32_t>{100, 100, 300, 100}));
  EXPECT_EQ(wide[0].colour, plain[1].colour);
  EXPECT_EQ(wide[1].colour, plain[2].colour);
  ASSERT_EQ(outlines.size(), 5u);
  EXPECT_EQ(outlines[0].width, HighlightOutlineWidth);  // the moving circle
  EXPECT_EQ(outlines[1].width, HighlightOutlineWidth);  // its neighbours
  EXPECT_EQ(outlines[2].width, HighlightOutlineWidth);
  EXPECT_EQ(outlines[3].width, 3);  // circle 4 is joined to 3, not to 1
  EXPECT_EQ(outlines[4].width, 3);  // circle 5 has no line
  // The circles still cover the wide lines, and the pen is put back.
  const auto firstCircle =
      std::find_if(lit.begin(), lit.end(), [](const Op& op) { return op.kind == Kind::Ellipse; });
  const auto lastWide = std::find_if(lit.rbegin(), lit.rend(), [](const Op& op) {
    return op.kind == Kind::Line && op.width == HighlightLineWidth;
  });
  EXPECT_LE(lastWide.base() - lit.begin(), firstCircle - lit.begin());
  EXPECT_EQ(SurfaceLineWidth(), 3);
}

TEST_F(AdditionsBoard, FocusRingIsTwelveDashesAroundTheChosenCircle) {
  SetStar();
  Game.FocusCircle = 4;
  std::vector<Op> dashes;
  for (const Op& op : Drawn())
    if (op.kind == Kind::Line && op.colour == Black) dashes.push_back(op);
  ASSERT_EQ(dashes.size(), 12u);
  for (const Op& dash : dashes) {
    for (const auto& [x, y] : {std::pair{dash.x1, dash.y1}, std::pair{dash.x2, dash.y2}}) {
      const double distance = std::hypot(x - 300.0, y - 300.0);
      EXPECT_NEAR(distance, 28.0, 1.0);
    }
  }
  // A choice beyond the board draws nothing.
  Game.FocusCircle = 9;
  for (const Op& op : Drawn()) EXPECT_FALSE(op.kind == Kind::Line && op.colour == Black);
}

}  // namespace
}  // namespace drawing
