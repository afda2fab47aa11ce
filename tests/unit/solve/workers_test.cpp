// The two solve workers as the player sees them when nothing disturbs them:
// the steps, the status line, the drawings and the waits between them.
#include <string>
#include <vector>

#include "core/crossings.h"
#include "core/texts.h"
#include "platform/timer.h"
#include "solve_fixture.h"

namespace solving {
namespace {

// Where circle i stands after k of the ten steps from its start.
Circle AfterSteps(size_t i, int32_t k) {
  // Both vectors are indexed from 1, like the loops that call this, so i goes in without an
  // offset.
  const Circle& from = FiveStart[i];
  const Circle& to = FiveSolution[i];
  // The division comes before the multiplication and drops the remainder: a way of 37 gives 10 * 3
  // = 30 after ten steps. Multiplying first would give 37 and hide the jump that the last step has
  // to make.
  return {from.x + k * ((to.x - from.x) / 10), from.y + k * ((to.y - from.y) / 10)};
}

using ShowAnimTest = SolveTest;

TEST_F(ShowAnimTest, MovesEachCircleInTenStepsThenOntoItsPlace) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  ASSERT_EQ(GETCROSS(), 1);
  // The log has to be installed before StartSolve. The worker has run to its end by the time that
  // call returns, so a later hook would see no waits.
  WaitLog log;
  log.Install();
  StartSolve();

  std::vector<Wait> waits = log.Waits();
  // Five circles with eleven waits each: ten steps and the move onto the exact place.
  ASSERT_EQ(waits.size(), 55u);
  for (size_t i = 1; i <= 5; ++i) {
    // NumberText puts a blank before a positive number, so together with the one in the literal
    // two blanks follow the colon.
    std::string status = "Solving Node: " + NumberText(static_cast<int64_t>(i)) + " of 5";
    for (int32_t k = 0; k <= 10; ++k) {
      // Waits lie circle by circle in blocks of eleven, so circle 2 begins at index 11 and circle
      // 5 ends at index 54.
      const Wait& wait = waits[(i - 1) * 11 + static_cast<size_t>(k)];
      SCOPED_TRACE("circle " + std::to_string(i) + ", step " + std::to_string(k + 1));
      EXPECT_EQ(wait.ms, k < 10 ? 100u : 500u);
      EXPECT_EQ(wait.status, status);
      // Each position is drawn before its wait, so the wait at index n sees n + 1 drawings; the
      // first wait of circle 2 sees 12.
      EXPECT_EQ(wait.drawings, static_cast<int64_t>((i - 1) * 11) + k + 1);
      EXPECT_EQ(wait.circles[i], k < 10 ? AfterSteps(i, k + 1) : FiveSolution[i]);
      // The circles before it are home, those after it still at their start.
      for (size_t j = 1; j <= 5; ++j) {
        if (j != i) {
          EXPECT_EQ(wait.circles[j], j < i ? FiveSolution[j] : FiveStart[j]);
        }
      }
    }
  }
  // Spelled out for the circles the steps do not divide evenly: 37 pixels go
  // 3 per step and then 7, -37 go -3 per step, 9 pixels go 0 per step.
  EXPECT_EQ(waits[9].circles[1], (Circle{130, 100}));
  EXPECT_EQ(waits[10].circles[1], (Circle{137, 100}));
  EXPECT_EQ(waits[11 + 9].circles[2], (Circle{270, 280}));
  EXPECT_EQ(waits[33 + 9].circles[4], (Circle{500, 520}));
  // One drawing for each of the 55 waits and a last one that shows the closing text.
  EXPECT_EQ(Drawings(), 56);
  std::vector<std::string> last = LastDrawingTexts();
  EXPECT_NE(std::find(last.begin(), last.end(), "Solving complete!"), last.end());
  EXPECT_EQ(headless::CountLog("Beep"), 2);
  EXPECT_EQ(Game.Circles, FiveSolution);
  // The text is still in the last drawing although the field is empty, so the field must be
  // cleared after that drawing and without another.
  EXPECT_EQ(Game.StatusText, "") << "cleared without drawing";
  EXPECT_EQ(GETCROSS(), 0);
}

TEST_F(ShowAnimTest, StatusNamesTheCircleWithTwoBlanksAfterTheColon) {
  SetRowBoard(12);
  WaitLog log;
  log.Install();
  StartSolve();
  std::vector<Wait> waits = log.Waits();
  ASSERT_EQ(waits.size(), 132u);
  // Index 22 is the first wait of circle 3 and index 121 the first of circle 12, so numbers of one
  // and of two digits are both covered.
  EXPECT_EQ(waits[2 * 11].status, "Solving Node:  3 of 12");
  EXPECT_EQ(waits[11 * 11].status, "Solving Node:  12 of 12");
}

using QuickSolveTest = SolveTest;

TEST_F(QuickSolveTest, MovesAllCirclesTogetherInElevenDrawings) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  // This field selects the worker, so it has to be set before StartSolve.
  Game.QuickSolve = 1;
  ASSERT_EQ(GETCROSS(), 1);
  WaitLog log;
  log.Install();
  StartSolve();

  std::vector<Wait> waits = log.Waits();
  // Eleven waits for the whole board, not for each circle: every wait finds all five circles at
  // the same step.
  ASSERT_EQ(waits.size(), 11u);
  for (int32_t k = 0; k <= 10; ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1));
    const Wait& wait = waits[static_cast<size_t>(k)];
    EXPECT_EQ(wait.ms, 250u);
    EXPECT_EQ(wait.drawings, k + 1);
    // This worker shows no progress text while it moves the circles.
    EXPECT_EQ(wait.status, "");
    for (size_t i = 1; i <= 5; ++i)
      EXPECT_EQ(wait.circles[i], k < 10 ? AfterSteps(i, k + 1) : FiveSolution[i]);
  }
  EXPECT_EQ(Drawings(), 12);
  std::vector<std::string> last = LastDrawingTexts();
  EXPECT_NE(std::find(last.begin(), last.end(), "Solving complete!"), last.end());
  EXPECT_EQ(headless::CountLog("Beep"), 2);
  EXPECT_EQ(Game.Circles, FiveSolution);
  EXPECT_EQ(Game.StatusText, "");
  EXPECT_EQ(GETCROSS(), 0);
}

// One row of the table: the worker, the size of the board and the sum of all its waits.
struct Duration {
  int32_t quickSolve;
  int32_t circles;
  uint64_t ms;
};

class SolveDurationTest : public SolveTest, public ::testing::WithParamInterface<Duration> {};

// No wait log is needed here, since the headless platform adds up the sleeps. The two beeps are
// expected on an empty board too.
TEST_P(SolveDurationTest, WaitsAddUp) {
  SetRowBoard(GetParam().circles);
  Game.QuickSolve = GetParam().quickSolve;
  StartSolve();
  EXPECT_EQ(headless::SleptMilliseconds(), GetParam().ms);
  EXPECT_EQ(headless::CountLog("Beep"), 2);
}

// The first worker takes 10 * 100 + 500 = 1500 ms for each circle, so ten take 15000 and none
// takes 0. The quick one takes 11 * 250 = 2750 ms whatever the number of circles, even with none.
INSTANTIATE_TEST_SUITE_P(BothWorkers, SolveDurationTest,
                         ::testing::Values(Duration{0, 10, 15000}, Duration{0, 5, 7500},
                                           Duration{0, 0, 0}, Duration{1, 10, 2750},
                                           Duration{1, 0, 2750}));

using SolveCommandTest = SolveTest;

TEST_F(SolveCommandTest, StopsTheClockAndStartsOneWorkerWithAOneMebibyteStack) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  Game.Ticks = 42;
  // Clearing after TimerStart keeps the start of the clock out of the log, so that entry 0 is the
  // first thing StartSolve does.
  headless::ClearLog();
  headless::SetThreadMode(headless::ThreadMode::Real);
  StartSolve();
  // With a real thread StartSolve can return before the worker is done; the log and the board may
  // be read only after the join.
  headless::JoinThreads();

  std::vector<std::string> log = headless::Log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "TimerStop 523");
  EXPECT_EQ(log[1], "ThreadStart 1048576");
  EXPECT_FALSE(headless::TimerRunning(ID_TIMER));
  // Stopping the clock keeps the ticks counted so far.
  EXPECT_EQ(Game.Ticks, 42);
  EXPECT_EQ(Game.Circles, FiveSolution);
  EXPECT_FALSE(SolveRunning());
}

TEST_F(SolveCommandTest, AWorkerThatCannotStartLeavesNoSolveRunning) {
  SetBoard(FiveStart, FiveSolution, FiveLines);
  headless::SetThreadStartFails(true);
  StartSolve();
  EXPECT_FALSE(SolveRunning());
  AwaitSolveEnd();  // returns: no worker is counted
  EXPECT_EQ(Game.Circles, FiveStart);

  // The failed start must not block the next one: the same board is solved once threads can start
  // again.
  headless::SetThreadStartFails(false);
  StartSolve();
  EXPECT_EQ(Game.Circles, FiveSolution);
}

}  // namespace
}  // namespace solving
