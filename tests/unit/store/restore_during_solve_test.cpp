// Restoring while the automatic solve moves the circles: the restored board
// must not be moved on by a worker of the board it replaced.
#include <vector>

#include "core/solve.h"
#include "core/state.h"
#include "platform/messages.h"
#include "store/saved_game.h"
#include "store_fixture.h"
#include "view/surface.h"

namespace {

using RestoreDuringSolve = StoreTest;

// A refused restore changes nothing, so that solve goes on to its end.
TEST_F(RestoreDuringSolve, ARestoreEndsTheSolveAndARefusedOneLetsItRun) {
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  const std::vector<Circle> solved = {{}, {100, 100}, {300, 100}, {300, 300}, {100, 300}};
  const std::vector<Circle> scrambled = {{}, {300, 300}, {100, 100}, {100, 300}, {300, 100}};
  const std::vector<Line> lines = {{}, {1, 2}, {2, 3}, {3, 4}};
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "refused restore" : "restore");
    Game.Circles = scrambled;
    Game.Lines = lines;
    Game.CircleCount = 4;
    Game.SolutionCircles = solved;
    Game.SolutionLines = lines;
    SAVEGAME();
    if (damaged) WriteBytes("zclicks.dat", Bytes(4, 0));
    bool restored = false;
    headless::SetSleepHook([&](uint32_t) {
      if (restored) return;
      restored = true;
      RESTOREG();
    });
    StartSolve();  // the worker runs to its end here, restoring at its first wait
    headless::JoinThreads();
    headless::SetSleepHook(nullptr);
    ASSERT_TRUE(restored);
    EXPECT_FALSE(SolveRunning());
    EXPECT_EQ(Game.Circles, damaged ? solved : scrambled);
  }
}

}  // namespace
