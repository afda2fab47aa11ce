// Solving a board whose solution the program does not hold: the held solution
// when the lines are those of its puzzle, a computed layout otherwise, and a
// refusal for a graph that cannot be drawn without crossings.
#include <algorithm>
#include <string>
#include <vector>

#include "core/crossings.h"
#include "core/difficulty.h"
#include "core/generation.h"
#include "core/random.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "solve_fixture.h"

namespace solving {
namespace {

using RestoredSolveTest = SolveTest;

TEST_F(RestoredSolveTest, SamePuzzleUsesTheHeldSolution) {
  // The held solution of this puzzle is no layout the program would compute.
  SetBoard(FiveSolution, FiveSolution, FiveLines);
  std::vector<Circle> restored = FiveStart;
  Game.Circles = restored;
  Game.QuickSolve = 1;
  StartSolve();
  EXPECT_EQ(Game.Circles, FiveSolution);
  EXPECT_EQ(Game.SolutionCircles, FiveSolution);
}

// A radius from a hand-edited settings file may be anything: the margins of
// the layout (four radii) are worked out without overflowing, and a board
// that then has no room is left as it was, the solve refused.
TEST_F(RestoredSolveTest, AHugeRadiusLeavesNoRoomAndChangesNothing) {
  SetBoard(FiveSolution, FiveSolution, FiveLines);
  Game.SolutionLines.clear();  // a board the program holds no solution for
  Game.Circles = FiveStart;
  Game.R = 1 << 30;
  Game.QuickSolve = 1;
  StartSolve();
  EXPECT_EQ(Game.Circles, FiveStart);
}

// Scramble area of an 800 x 800 client with R = 20.
bool InScrambleArea(const Circle& c) { return c.x >= 20 && c.x <= 720 && c.y >= 80 && c.y <= 720; }

void ExpectSolvedLayout(const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(Game.Circles, Game.SolutionCircles);
  EXPECT_EQ(Game.SolutionLines, Game.Lines);
  EXPECT_EQ(GETCROSS(), 0);
  EXPECT_EQ(LayoutFault(Game.Circles, Game.Lines), "");
  for (size_t i = 1; i < Game.Circles.size(); ++i)
    EXPECT_TRUE(InScrambleArea(Game.Circles[i])) << "circle " << i << " at " << Game.Circles[i];
  // Spread out: no line runs through a circle it does not end (R = 20), and
  // no two circles overlap.
  EXPECT_GE(Clearance(Game.Circles, Game.Lines), 40.0);
}

// A generated puzzle is planar when its own solution is exactly free of
// crossings. Not every one is: a crossing within half a pixel of the end of a
// line does not count in the game, so a generation can keep one, and then the
// graph may have no drawing without crossings at all.
TEST_F(RestoredSolveTest, AnotherPuzzleGetsALayoutWithoutCrossings) {
  Game.MaxLoopCount = 3000;
  Game.QuickSolve = 1;
  int planar = 0;
  for (const Difficulty& restored : Difficulties) {
    for (const Difficulty& held : Difficulties) {
      for (int seed = 0; seed < 12; ++seed) {
        std::string what = std::to_string(restored.circleCount) + " circles after " +
                           std::to_string(held.circleCount) + ", seed " + std::to_string(seed);
        SCOPED_TRACE(what);
        SeedRandom(1000.0 + seed);
        Game.CircleCount = restored.circleCount;
        Game.LineCount = restored.lineCount;
        BUILDCIR(0);
        std::vector<Circle> circles = Game.Circles;
        std::vector<Line> lines = Game.Lines;
        bool exactlyPlanar = LayoutFault(Game.SolutionCircles, lines).empty();
        Game.CircleCount = held.circleCount;
        Game.LineCount = held.lineCount;
        BUILDCIR(0);
        // The restore: the saved board comes back, the solution stays.
        Game.Circles = circles;
        Game.Lines = lines;
        ASSERT_NE(Game.SolutionLines, Game.Lines);
        headless::ClearLog();
        StartSolve();
        if (Game.Circles == circles && !exactlyPlanar) {
          EXPECT_EQ(headless::Log(), std::vector<std::string>{"Beep"}) << "refused";
          continue;
        }
        planar += exactlyPlanar ? 1 : 0;
        ExpectSolvedLayout(what);
      }
    }
  }
  EXPECT_GT(planar, 90) << "most generated puzzles are planar";
}

TEST_F(RestoredSolveTest, ComputedLayoutStaysTheSolutionForTheNextSolve) {
  SetBoard(FiveStart, FreshArray<Circle>(3), FreshArray<Line>(0));
  Game.Lines = FiveLines;
  StartSolve();
  std::vector<Circle> layout = Game.SolutionCircles;
  ExpectSolvedLayout("first solve");
  Game.Circles = FiveStart;
  StartSolve();
  EXPECT_EQ(Game.SolutionCircles, layout);
  EXPECT_EQ(Game.Circles, layout);
}

using RestoredGameTest = SolveInFolderTest;

// The whole way through the event handler and the saved-game files.
TEST_F(RestoredGameTest, SolvesTheGameRestoredFromTheFiles) {
  Game.MaxLoopCount = 3000;
  Game.QuickSolve = 1;
  Game.CircleCount = 8;
  Game.LineCount = 20;
  SeedRandom(77.0);
  Send(WM_COMMAND, IDM_NEWGAME);
  Send(WM_COMMAND, IDM_SAVEGAME);
  std::vector<Circle> saved = Game.Circles;
  std::vector<Circle> savedSolution = Game.SolutionCircles;

  // The same puzzle back: its own solution.
  Send(WM_COMMAND, IDM_RESTOREGAME);
  ASSERT_EQ(Game.Circles, saved);
  Send(WM_COMMAND, IDM_SOLVE);
  EXPECT_EQ(Game.Circles, savedSolution);

  // After another puzzle: a layout of its own, without crossings.
  Send(WM_COMMAND, IDM_HARD);
  Send(WM_COMMAND, IDM_RESTOREGAME);
  ASSERT_EQ(Game.Circles, saved);
  Send(WM_COMMAND, IDM_SOLVE);
  ExpectSolvedLayout("restored from the files");
  EXPECT_EQ(UpperBound(Game.SolutionCircles), 8);
  EXPECT_EQ(headless::CountLog("Beep"), 4);
}

struct HandMade {
  const char* name;
  int32_t circles;
  std::vector<Line> lines;
};

std::vector<Line> AllPairs(int32_t n) {
  std::vector<Line> lines{{0, 0}};
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = a + 1; b <= n; ++b) lines.push_back({a, b});
  return lines;
}

std::vector<Line> ThreeByThree() {
  std::vector<Line> lines{{0, 0}};
  for (int32_t a = 1; a <= 3; ++a)
    for (int32_t b = 4; b <= 6; ++b) lines.push_back({a, b});
  return lines;
}

class NoSolutionTest : public SolveTest, public ::testing::WithParamInterface<HandMade> {};

TEST_P(NoSolutionTest, BeepsAndSaysSoInsteadOfMoving) {
  const HandMade& graph = GetParam();
  std::vector<Circle> circles = FreshArray<Circle>(graph.circles);
  for (int32_t i = 1; i <= graph.circles; ++i)
    circles[static_cast<size_t>(i)] = {100 + 90 * i, 100 + (i % 2) * 300 + 7 * i};
  SetBoard(FiveStart, FiveSolution, FiveLines);
  Game.Circles = circles;
  Game.Lines = graph.lines;
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  headless::ClearLog();
  headless::SetThreadMode(headless::ThreadMode::Real);

  StartSolve();
  headless::JoinThreads();
  EXPECT_EQ(headless::Log(), std::vector<std::string>{"Beep"});
  EXPECT_EQ(Game.Circles, circles);
  EXPECT_EQ(Game.SolutionCircles, FiveSolution);
  EXPECT_EQ(Game.StatusText, "");
  EXPECT_FALSE(SolveRunning());
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  EXPECT_EQ(Drawings(), 1);
  std::vector<std::string> texts = LastDrawingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "No solution for this graph"), texts.end());
}

INSTANTIATE_TEST_SUITE_P(HandMadeGraphs, NoSolutionTest,
                         ::testing::Values(HandMade{"FiveAllJoined", 5, AllPairs(5)},
                                           HandMade{"ThreeToThree", 6, ThreeByThree()}),
                         ParamName<HandMade>);

}  // namespace
}  // namespace solving
