// The drawing with the crossing analysis behind it: line colours, the
// crossover list and the stats count follow every move, and the recount runs
// at every drawing.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "view/board.h"
#include "view/overlays.h"

namespace drawing {
namespace {

using CrossingsTest = DrawingTest;

// An X of two lines, and a third line hanging off one of them.
void SetCrossedBoard() {
  std::vector<Circle> circles{{}, {0, 0}, {100, 100}, {0, 100}, {100, 0}, {300, 300}};
  std::vector<Line> lines{{}, {1, 2}, {3, 4}, {2, 5}};
  Game.Circles = circles;
  Game.Lines = lines;
}

// The colours come from the crossing analysis: an X of two lines is red, and
// after a circle moves out of it both lines are blue in the very next drawing.
TEST_F(CrossingsTest, LineColoursFollowEveryMove) {
  SetCrossedBoard();
  DRAWGAME();
  std::vector<Op> lines = OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].colour, LineRed);
  EXPECT_EQ(lines[1].colour, LineRed);
  EXPECT_EQ(lines[2].colour, LineBlue);

  headless::ClearRasterOps();
  Game.Circles[4] = {0, 50};  // line 2 now runs beside line 1
  Game.Circles[3] = {-50, 50};
  DRAWGAME();
  lines = OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 3u);
  for (const Op& line : lines) EXPECT_EQ(line.colour, LineBlue);
}

TEST_F(CrossingsTest, ListIsDrawnBeforeStatsClockAndStatus) {
  SetCrossedBoard();
  Game.ShowCrossList = 1;
  Game.ShowStats = 1;
  Game.ShowTime = 1;
  Game.StatusText = "Solving";
  DISPLAYE();
  std::vector<Placed> texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], (Placed{"CrossOvers:", 10, 60}));
  EXPECT_EQ(texts[1], (Placed{" 1 2", 10, 100}));
  EXPECT_EQ(texts[2], (Placed{"Nodes:  5    Lines:  3    CrossOvers:  1", 10, 0}));
  EXPECT_EQ(texts[3].text, "0 clicks");
  EXPECT_EQ(texts[4].text, "0.00s");
  EXPECT_EQ(texts[5].text, "Solving");
}

// The recount runs at every drawing, whatever is shown, so the list is never
// left over from an earlier layout.
TEST_F(CrossingsTest, RecountsAtEveryDrawingWithEveryOverlayOff) {
  SetCrossedBoard();
  Game.HideCircles = 1;
  Game.CrossList = "left over";
  DRAWGAME();
  EXPECT_EQ(Game.CrossList, " 1 2");
  EXPECT_TRUE(OpsOf(Kind::Text).empty());

  Game.Circles[3] = {200, 0};
  DRAWGAME();
  EXPECT_EQ(Game.CrossList, "");
}

}  // namespace
}  // namespace drawing
