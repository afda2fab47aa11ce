// The Solve command and the commands that end a running solve.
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
