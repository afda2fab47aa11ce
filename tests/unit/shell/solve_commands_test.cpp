// The Solve command and the commands that end a running solve.
#include "core/crossings.h"
#include "core/random.h"
#include "platform/timer.h"
#include "shell_fixture.h"

namespace {

using SolveCommandTest = ShellTest;

TEST_F(SolveCommandTest, SolveStopsTheClockAndStartsAWorker) {
  SquareBoard(true);
  Game.ShowTime = 1;
  Game.Ticks = 11;
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  Command(IDM_SOLVE);
  EXPECT_FALSE(headless::TimerRunning(ID_TIMER));
  EXPECT_EQ(headless::CountLog("ThreadStart 1048576"), 1);
  EXPECT_EQ(Game.Ticks, 11);

  // The worker ran to its end here; the next release finds the board solved
  // and keeps the time as it stood at Solve.
  headless::ClearRasterOps();
  Release();
  EXPECT_TRUE(TextDrawn("Graph solved!"));
  EXPECT_EQ(Game.Ticks, 11);
}

// A solve of a new puzzle ends on a board that the count finds solved, and the
// next click completes the puzzle. The seeds are ones whose puzzles once held
// a line ending within a pixel of an earlier line's body: drawn in the
// solution, counted as a crossing there.
TEST_F(SolveCommandTest, SolvedPuzzlesCountAsSolvedAndTheNextClickCompletes) {
  struct Case {
    uint16_t difficulty;
    double seed;
  };
  const Case cases[] = {{IDM_EASY, 81}, {IDM_EASY, 231}, {IDM_MEDIUM, 33}, {IDM_MEDIUM, 90},
                        {IDM_HARD, 64}, {IDM_HARD, 95},  {IDM_HARD, 114},  {IDM_HARD, 163}};
  for (const Case& c : cases) {
    for (int32_t quick : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "command " << c.difficulty << ", seed " << c.seed
                                      << ", QuickSolve " << quick);
      headless::Reset();
      Game.R = 20;
      Game.MaxLoopCount = 10000;
      Game.QuickSolve = quick;
      SeedRandom(c.seed);
      Command(c.difficulty);
      ASSERT_GT(GETCROSS(), 0);
      headless::ClearRasterOps();
      Command(IDM_SOLVE);
      EXPECT_TRUE(TextDrawn("Solving complete!"));
      ASSERT_EQ(Game.Circles, Game.SolutionCircles);
      EXPECT_EQ(GETCROSS(), 0);
      EXPECT_EQ(Game.CrossList, "");

      const Circle& first = Game.Circles[1];
      Press(static_cast<uint16_t>(first.x), static_cast<uint16_t>(first.y));
      Release();
      EXPECT_TRUE(TextDrawn("Graph solved!"));
    }
  }
}

// A new game ends a running solve first: the worker, held in its first wait
// while a new game of the same size is built, must not move the new circles
// afterwards.
TEST_F(SolveCommandTest, NewGamesEndARunningSolve) {
  for (uint16_t command : {IDM_NEWGAME, IDM_EASY}) {
    SCOPED_TRACE(command);
    headless::Reset();
    Game.R = 20;
    Game.MaxLoopCount = 10000;
    Command(IDM_EASY);

    HeldSolve held;
    Command(IDM_SOLVE);
    ASSERT_TRUE(held.Reached()) << "the solve worker never reached its first wait";
    Command(command);
    const std::vector<Circle> board = Game.Circles;
    held.Finish();

    EXPECT_EQ(Game.Circles, board);
    EXPECT_NE(Game.Circles, Game.SolutionCircles);
  }
}

}  // namespace
