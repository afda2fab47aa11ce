// A full board drawing of a Hard board (12 circles, 30 lines, every overlay
// on) into the recording surface: the work done at every pointer move of a
// drag, at every clock tick and after every step of a solve.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "view/board.h"
#include "view/font.h"
#include "view/surface.h"

namespace {

// Twelve circles round a ring, each joined to its first, second and (for half
// of them) third neighbour: 30 lines, many of them crossing.
void SetHardBoard() {
  ResetGameState();
  constexpr int32_t circles = 12;
  Game.Circles = FreshArray<Circle>(circles);
  for (int32_t i = 1; i <= circles; ++i) {
    double angle = 2.0 * 3.14159265358979 * (i * 5 % circles) / circles;
    Game.Circles[static_cast<size_t>(i)] = {static_cast<int32_t>(400 + 300 * std::cos(angle)),
                                            static_cast<int32_t>(400 + 300 * std::sin(angle))};
  }
  Game.Lines = {Line{}};
  for (int32_t step = 1; step <= 3; ++step)
    for (int32_t i = 1; i <= circles && Game.Lines.size() <= 30; ++i)
      Game.Lines.push_back({i, 1 + (i - 1 + step) % circles});
  Game.R = 20;
  Game.CircleCount = 12;
  Game.ShowCNumbers = 1;
  Game.ShowLNumbers = 1;
  Game.ShowCrossList = 1;
  Game.ShowStats = 1;
  Game.ShowTime = 1;
  Game.StatusText = "Solving";
}

void BM_DrawHardBoard(benchmark::State& state) {
  static const Font font{"Tahoma", 20, 700};
  headless::Reset();
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceSelectFont(font);
  SetHardBoard();
  for (auto _ : state) {
    DRAWGAME();
    // The recording grows with every drawing; keep it to one drawing's worth.
    headless::ClearRasterOps();
  }
}
BENCHMARK(BM_DrawHardBoard);

}  // namespace
