// A solve sharing the board with the player: ending it, dragging during it,
// a second Solve, the end of the program, and a race of all of them.
#include <atomic>
#include <iostream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "core/crossings.h"
#include "shell/events.h"
#include "solve_fixture.h"
#include "view/board.h"

namespace solving {
namespace {

// A new board of the same size as the five-circle one, somewhere else.
const std::vector<Circle> NewStart{{0, 0}, {50, 60}, {70, 80}, {90, 100}, {110, 120}, {130, 140}};
const std::vector<Circle> NewSolution{{0, 0},     {650, 60},  {670, 80},
                                      {690, 100}, {710, 120}, {730, 140}};

// What New Game does to the board while a solve may run.
void NewGameOnBoard() {
  EndSolve();
  GameGuard guard(GameLock());
  SetBoard(NewStart, NewSolution, FiveLines);
  DRAWGAME();
}

class EndSolveTest : public SolveTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EndSolveTest, LeavesTheNewBoardAlone) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  Game.QuickSolve = GetParam();
  WaitLog log;
  int64_t drawingsAtEnd = -1;
  uint64_t sleptAtEnd = 0;
  log.Install([&](size_t wait) {
    if (wait == 2 && drawingsAtEnd < 0) {
      NewGameOnBoard();
      drawingsAtEnd = Drawings();
      sleptAtEnd = headless::SleptMilliseconds();
    }
  });
  StartSolve();  // the worker runs inline: it has finished when this returns

  EXPECT_EQ(Game.Circles, NewStart);
  EXPECT_EQ(Game.StatusText, "");
  EXPECT_EQ(Drawings(), drawingsAtEnd) << "the worker drew after the end";
  EXPECT_EQ(headless::CountLog("Beep"), 0);
  EXPECT_FALSE(SolveRunning());
  EXPECT_EQ(headless::SleptMilliseconds(), sleptAtEnd) << "the worker slept on after the end";
}

INSTANTIATE_TEST_SUITE_P(BothWorkers, EndSolveTest, ::testing::Values(0, 1));

TEST_F(EndSolveTest, ClearsTheProgressMessageAndLetsTheNextSolveStart) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  headless::SetThreadMode(headless::ThreadMode::Real);
  std::atomic<bool> waiting{false};
  std::atomic<bool> release{false};
  headless::SetSleepHook([&](uint32_t) {
    waiting = true;
    while (!release) std::this_thread::yield();
  });
  StartSolve();
  while (!waiting) std::this_thread::yield();
  EXPECT_TRUE(SolveRunning());
  EXPECT_EQ(Game.StatusText, "Solving Node:  1 of 5");

  NewGameOnBoard();
  EXPECT_FALSE(SolveRunning());
  EXPECT_EQ(Game.StatusText, "");
  release = true;
  headless::JoinThreads();
  AwaitSolveEnd();
  EXPECT_EQ(Game.Circles, NewStart);

  headless::SetSleepHook(nullptr);
  StartSolve();
  headless::JoinThreads();
  EXPECT_EQ(Game.Circles, NewSolution);
}

// Exit during a solve: the entry ends the solve and waits for the worker,
// which must not first sleep out its pause.
TEST_F(EndSolveTest, AwaitReturnsWithoutWaitingOutThePause) {
  SetRowBoard(1);
  headless::SetThreadMode(headless::ThreadMode::Real);
  std::atomic<bool> ended{false};
  headless::SetSleepHook([&](uint32_t) {
    // In the 500 ms pause after the circle's ten steps.
    if (headless::SleptMilliseconds() > 1000 && !ended) {
      ended = true;
      EndSolve();
    }
  });
  StartSolve();
  AwaitSolveEnd();
  EXPECT_TRUE(ended.load());
  EXPECT_FALSE(SolveRunning());
  EXPECT_LT(headless::SleptMilliseconds(), 1500u);
  EXPECT_EQ(headless::CountLog("Beep"), 0);
}

class DragDuringSolveTest : public SolveTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DragDuringSolveTest, WorkerGoesOnFromTheDraggedPlace) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  Game.QuickSolve = GetParam();
  WaitLog log;
  bool dragged = false;
  log.Install([&](size_t wait) {
    if (wait == 2 && !dragged) {
      dragged = true;
      GameGuard guard(GameLock());
      Game.Circles[1] = {400, 50};
      DRAWGAME();
    }
  });
  StartSolve();

  // Where circle 1 stood through the waits, each place once; the drag's own
  // drawing may split a wait, so the dragged place itself is left out.
  std::vector<Circle> places;
  for (const Wait& wait : log.Waits())
    if (wait.circles[1] != Circle{400, 50} && (places.empty() || places.back() != wait.circles[1]))
      places.push_back(wait.circles[1]);
  std::vector<Circle> expected{{103, 100}, {106, 100}, {109, 100}};
  for (int32_t x = 403; x <= 421; x += 3) expected.push_back({x, 50});
  expected.push_back({137, 100});
  EXPECT_EQ(places, expected);
  EXPECT_EQ(Game.Circles, FiveSolution);
}

INSTANTIATE_TEST_SUITE_P(BothWorkers, DragDuringSolveTest, ::testing::Values(0, 1));

using SecondSolveTest = SolveTest;

TEST_F(SecondSolveTest, DoesNothingWhileASolveRuns) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  bool again = false;
  headless::SetSleepHook([&](uint32_t) {
    if (!again) {
      again = true;
      StartSolve();
    }
  });
  StartSolve();
  EXPECT_EQ(headless::CountLog("ThreadStart 1048576"), 1);
  EXPECT_EQ(headless::CountLog("TimerStop 523"), 1);
  EXPECT_EQ(headless::SleptMilliseconds(), 7500u);
  EXPECT_EQ(headless::CountLog("Beep"), 2);
}

// --- the race ---

// Circles and lines of a board of n circles: a chain, with targets in a row.
void RandomBoard(std::mt19937& random, int32_t n, bool keepSolution) {
  std::uniform_int_distribution<int32_t> place(20, 720);
  std::vector<Circle> circles = FreshArray<Circle>(n);
  std::vector<Circle> solution = FreshArray<Circle>(n);
  std::vector<Line> lines = FreshArray<Line>(n - 1);
  for (int32_t i = 1; i <= n; ++i) {
    circles[static_cast<size_t>(i)] = {place(random), place(random)};
    solution[static_cast<size_t>(i)] = {50 * i, 400};
    if (i < n) lines[static_cast<size_t>(i)] = {i, i + 1};
  }
  GameGuard guard(GameLock());
  Game.Circles = circles;
  Game.Lines = lines;
  if (!keepSolution) {
    Game.SolutionCircles = solution;
    Game.SolutionLines = lines;
  }
}

// The board holds together: every line joins circles of the board, the
// solution has a place for every circle once a solve has prepared it.
void ExpectConsistentBoard() {
  GameGuard guard(GameLock());
  int32_t n = UpperBound(Game.Circles);
  for (const Line& line : Game.Lines) {
    EXPECT_GE(line.c1, 0);
    EXPECT_LE(line.c1, n);
    EXPECT_GE(line.c2, 0);
    EXPECT_LE(line.c2, n);
  }
  EXPECT_EQ(Game.StatusText, "");
  EXPECT_EQ(Game.Circles[0], Circle{});
}

using SolveRaceTest = SolveTest;

// Meant for ThreadSanitizer: a real worker against the player's drags,
// redraws, new and restored games, a second Solve and the clock, many times.
TEST_F(SolveRaceTest, WorkerAndPlayerShareTheBoard) {
  std::mt19937 random(20261222);
  std::cout << "seed 20261222\n";
  headless::SetThreadMode(headless::ThreadMode::Real);
  const int32_t sizes[] = {5, 8, 12};
  const uint16_t newGames[] = {IDM_NEWGAME, IDM_EASY, IDM_MEDIUM, IDM_HARD};
  Game.MaxLoopCount = 500;
  Game.CircleCount = 8;
  Game.LineCount = 20;
  for (int run = 0; run < 60; ++run) {
    headless::ClearRasterOps();
    RandomBoard(random, sizes[run % 3], false);
    Game.QuickSolve = run % 2;
    StartSolve();
    std::uniform_int_distribution<int> action(0, 6);
    for (int k = 0; k < 40; ++k) {
      switch (action(random)) {
        case 0: {  // a drag
          GameGuard guard(GameLock());
          int32_t n = UpperBound(Game.Circles);
          if (n > 0) {
            Game.Circles[static_cast<size_t>(1 + k % n)] = {100 + k, 100 + 2 * k};
            DRAWGAME();
          }
          break;
        }
        case 1: DRAWGAME(); break;
        case 2:  // New Game, or a difficulty's, as the event handler carries it out
          shell::DLGPROC(MainWindow, WM_COMMAND, newGames[(run + k) % std::size(newGames)], 0);
          break;
        case 3:  // Restore Game: other lines, the solution stays
          EndSolve();
          RandomBoard(random, sizes[(run + k + 1) % 3], true);
          DRAWGAME();
          break;
        case 4: StartSolve(); break;
        case 5: {  // a timer tick
          GameGuard guard(GameLock());
          ++Game.Ticks;
          DRAWGAME();
          break;
        }
        default: {  // a release: the crossings are counted again
          GameGuard guard(GameLock());
          GETCROSS();
          break;
        }
      }
      std::this_thread::yield();
    }
    EndSolve();
    headless::JoinThreads();
    AwaitSolveEnd();
    ExpectConsistentBoard();
    EXPECT_FALSE(SolveRunning());
  }
}

// The same race through the event handler, as the player's events arrive: a
// drag, releases, the clock, new games of every size, saving and restoring,
// Quick Solve switched and Solve given again.
using SolveEventRaceTest = SolveInFolderTest;

TEST_F(SolveEventRaceTest, WorkerAndEventHandlerShareTheBoard) {
  std::mt19937 random(1222);
  std::cout << "seed 1222\n";
  headless::SetThreadMode(headless::ThreadMode::Real);
  Game.MaxLoopCount = 500;
  Game.CircleCount = 8;
  Game.LineCount = 20;
  Game.ShowTime = 1;
  const uint16_t commands[] = {IDM_NEWGAME, IDM_EASY,       IDM_HARD,       IDM_SAVEGAME,
                               IDM_SOLVE,   IDM_QUICKSOLVE, IDM_RESTOREGAME};
  for (int run = 0; run < 30; ++run) {
    headless::ClearRasterOps();
    RandomBoard(random, 5 + run % 8, false);
    Send(WM_COMMAND, IDM_SOLVE);
    std::uniform_int_distribution<int> action(0, 5);
    std::uniform_int_distribution<size_t> command(0, std::size(commands) - 1);
    for (int k = 0; k < 30; ++k) {
      switch (action(random)) {
        case 0: {  // press on a circle and drag it a little
          Circle at;
          {
            GameGuard guard(GameLock());
            at = Game.Circles[static_cast<size_t>(1 + k % UpperBound(Game.Circles))];
          }
          Send(WM_LBUTTONDOWN, MK_LBUTTON,
               PackMousePoint(static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)));
          for (int step = 1; step <= 3; ++step)
            Send(WM_MOUSEMOVE, MK_LBUTTON,
                 PackMousePoint(static_cast<uint16_t>(at.x + 5 * step),
                                static_cast<uint16_t>(at.y + 3 * step)));
          break;
        }
        case 1: Send(WM_LBUTTONUP); break;
        case 2: Send(WM_TIMER, ID_TIMER); break;
        case 3: Send(WM_SIZE); break;
        default: Send(WM_COMMAND, commands[command(random)]); break;
      }
      std::this_thread::yield();
    }
    EndSolve();
    headless::JoinThreads();
    AwaitSolveEnd();
    ExpectConsistentBoard();
    EXPECT_FALSE(SolveRunning());
  }
}

}  // namespace
}  // namespace solving
