// The key of the kept board picture against the board part of the drawing
// itself: a change the board part shows must change the key (or a kept,
// stale picture would be put back), and the changes of a running game that
// only the overlays show (the clock, the clicks, the texts) must leave it, so
// that those drawings reuse the picture.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "view/board.h"
#include "view/overlays.h"

namespace drawing {
namespace {

std::string Describe(const Op& op) {
  std::ostringstream out;
  out << static_cast<int>(op.kind) << " " << op.x1 << "," << op.y1 << " " << op.x2 << "," << op.y2
      << " " << op.colour << "/" << op.fill << " w" << op.width << " '" << op.text << "' "
      << op.points;
  return out.str();
}

std::vector<std::string> Describe(const std::vector<Op>& ops) {
  std::vector<std::string> lines;
  for (const Op& op : ops) lines.push_back(Describe(op));
  return lines;
}

// The board part of one whole drawing: what DRAWGAME drew before the
// overlays (which DISPLAYE alone draws again) and the show.
std::vector<std::string> BoardPart() {
  headless::ClearRasterOps();
  DRAWGAME();
  std::vector<std::string> drawing = Describe(headless::RasterOps());
  headless::ClearRasterOps();
  DISPLAYE();
  const std::vector<std::string> overlays = Describe(headless::RasterOps());
  EXPECT_GE(drawing.size(), overlays.size() + 1);
  const auto boardEnd = drawing.end() - static_cast<std::ptrdiff_t>(overlays.size()) - 1;
  EXPECT_EQ(std::vector<std::string>(boardEnd, drawing.end() - 1), overlays);
  drawing.erase(boardEnd, drawing.end());
  return drawing;
}

class BoardKeyTest : public DrawingTest {
 protected:
  // Four circles, a crossed pair of lines and one free line, every number
  // and overlay on: each kind of board operation and overlay is drawn.
  void SetUp() override {
    DrawingTest::SetUp();
    SetBoard({{100, 100}, {300, 300}, {100, 300}, {300, 100}, {500, 500}},
             {{1, 2}, {3, 4}, {2, 5}});
    Game.R = 20;
    Game.ShowCNumbers = 1;
    Game.ShowLNumbers = 1;
    Game.ShowStats = 1;
    Game.ShowTime = 1;
    Game.ShowCrossList = 1;
    Game.Ticks = 9;
    Game.Clicks = 2;
    Game.StatusText = "Graph solved!";
    Game.SolutionCircles = Game.Circles;
    Game.SolutionLines = Game.Lines;
  }
};

TEST_F(BoardKeyTest, ChangesWhereTheBoardPartChangesAndOnlyThere) {
  enum class Expect { BoardChanges, PictureReused };
  struct Case {
    const char* name;
    std::function<void()> change;
    Expect expect;
  };
  const Case cases[] = {
      {"a circle moves", [] { Game.Circles[1].x += 7; }, Expect::BoardChanges},
      {"a line more",
       [] {
         Game.Lines.push_back({1, 5});
       },
       Expect::BoardChanges},
      {"other lines",
       [] {
         Game.Lines[3] = {4, 5};
       },
       Expect::BoardChanges},
      {"R", [] { Game.R = 25; }, Expect::BoardChanges},
      {"Hide Circles", [] { Game.HideCircles = 1; }, Expect::BoardChanges},
      {"circle numbers off", [] { Game.ShowCNumbers = 0; }, Expect::BoardChanges},
      {"line numbers off", [] { Game.ShowLNumbers = 0; }, Expect::BoardChanges},
      {"the small font's offsets", [] { Game.SmallFont = 1; }, Expect::BoardChanges},
      {"a clock tick", [] { ++Game.Ticks; }, Expect::PictureReused},
      {"a click", [] { ++Game.Clicks; }, Expect::PictureReused},
      {"a press's offset", [] { Game.DragDX = 3, Game.DragDY = -4; }, Expect::PictureReused},
      {"the status line", [] { Game.StatusText.clear(); }, Expect::PictureReused},
      {"the crossover list", [] { Game.CrossList = " 7 9"; }, Expect::PictureReused},
      {"the sentence", [] { Game.SpeechText = u"Well done"; }, Expect::PictureReused},
      {"a record", [] { Game.RecordHard = 40; }, Expect::PictureReused},
      {"the attempts", [] { Game.LoopCount = 77; }, Expect::PictureReused},
      {"the solution",
       [] {
         Game.SolutionCircles[2] = {1, 1};
         Game.SolutionLines.pop_back();
       },
       Expect::PictureReused},
  };
  const GameState start = Game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game = start;
    const GameState before = BoardPictureKey(Game);
    const std::vector<std::string> board = BoardPart();
    c.change();
    const GameState after = BoardPictureKey(Game);
    if (c.expect == Expect::BoardChanges) {
      EXPECT_NE(BoardPart(), board);
      EXPECT_FALSE(after == before);
    } else {
      EXPECT_EQ(BoardPart(), board);
      EXPECT_TRUE(after == before);
    }
  }
}

}  // namespace
}  // namespace drawing
