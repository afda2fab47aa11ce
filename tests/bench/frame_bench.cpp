// Whole frames in the program's own raster (cairo and Pango on Linux, GDI on
// Windows), each one a drag step, every overlay on, on the 800 x 800 board,
// beside a memset of a buffer of the same size in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "boards.h"
#include "core/lock.h"
#include "core/state.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/window.h"
#include "view/board.h"
#include "view/surface.h"

#ifdef _WIN32
#define VENNIX_RASTER "Gdi"
#else
#define VENNIX_RASTER "Cairo"
// The benchmark has no screen: the finished picture stays in the buffer.
void RasterShow() {}
namespace headless {
void ResetSurface() {}
}  // namespace headless
#endif

namespace {

constexpr int32_t Side = 800;

void Frames(benchmark::State& state) {
  GameGuard guard(GameLock());
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(Side, Side);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  SurfaceSelectFont(LargeTextFont);
  EveryOverlayOn();
  for (auto _ : state) {
    DragStep();
    DRAWGAME();
  }
  state.counters["lines"] = UpperBound(Game.Lines);
}

void FrameHard(benchmark::State& state) {
  GeneratedBoard(12, 30);
  Frames(state);
}

void Frame300(benchmark::State& state) {
  GeneratedBoard(300);
  Frames(state);
}

// One drawing of the largest board a saved game may hold is one clock tick's
// work, which must stay well within the tick's 250 ms.
void FrameLargestRestored(benchmark::State& state) {
  LargestRestoredBoard();
  Frames(state);
}

// The floor of any frame: writing every pixel of the buffer once.
void MemsetFloor(benchmark::State& state) {
  std::vector<uint32_t> buffer(Side * Side);
  for (auto _ : state) {
    std::memset(buffer.data(), 211, buffer.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(FrameHard)->Name("Frame" VENNIX_RASTER "Hard")->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame300)->Name("Frame" VENNIX_RASTER "300")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLargestRestored)
    ->Name("Frame" VENNIX_RASTER "LargestRestored")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MemsetFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
