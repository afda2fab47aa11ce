// Whole frames in the program's own raster (cairo and Pango on Linux, GDI on
// Windows), each one a drag step, every overlay on, on the 800 x 800 board,
// beside a memset of a buffer of the same size in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "boards.h"
#include "core/crossings.h"
#include "core/lock.h"
#include "core/state.h"
#include "platform/messages.h"
#include "platform/window.h"
#ifndef _WIN32
#include "platform/gtk/raster_buffer.h"
#endif
#include "shell/window.h"
#include "view/board.h"
#include "view/surface.h"

#ifdef _WIN32
#define VENNIX_RASTER "Gdi"
#else
#define VENNIX_RASTER "Cairo"
// The benchmark has no screen: the finished picture is made in the buffer and
// stays there.
void RasterShow() {
  RasterSettle();
  cairo_region_destroy(RasterTakeDamage());
}
namespace headless {
void ResetSurface() {}
}  // namespace headless
#endif

namespace {

constexpr int32_t Side = 800;

// Drag steps on the board in Game. `warm` first draws a few steps untimed,
// so that the figure is a drag step's and not the first drawing's (which
// builds the crossing analysis, measured by the analysis cases).
void Frames(benchmark::State& state, bool warm = false) {
  GameGuard guard(GameLock());
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(Side, Side);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  SurfaceSelectFont(LargeTextFont);
  EveryOverlayOn();
  for (int32_t i = 0; warm && i < 4; ++i) {
    DragStep();
    DRAWGAME();
  }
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

// A drag step on the largest board, after the first drawings: what each
// step of a drag and each clock tick costs there.
void FrameLargest(benchmark::State& state) {
  LargestRestoredBoard();
  Frames(state, true);
}

// A clock tick on the largest board: the board is unchanged, the overlays
// (with the crossover list of about 13,000 rows) are drawn again.
void FrameLargestTick(benchmark::State& state) {
  LargestRestoredBoard();
  GameGuard guard(GameLock());
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(Side, Side);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  SurfaceSelectFont(LargeTextFont);
  EveryOverlayOn();
  DRAWGAME();
  DRAWGAME();
  for (auto _ : state) {
    ++Game.Ticks;
    DRAWGAME();
  }
  state.counters["lines"] = UpperBound(Game.Lines);
  state.counters["crossings"] = GETCROSS();
}

#ifndef _WIN32
// The same drag steps on a high-density screen: two device pixels a side.
void FrameScale2Hard(benchmark::State& state) {
  GeneratedBoard(12, 30);
  RasterSetScale(2);
  Frames(state);
  RasterSetScale(1);
}

void FrameScale2_300(benchmark::State& state) {
  GeneratedBoard(300);
  RasterSetScale(2);
  Frames(state);
  RasterSetScale(1);
}

// The floor at two device pixels a side: four times the pixels.
void MemsetFloorScale2(benchmark::State& state) {
  std::vector<uint32_t> buffer(4 * Side * Side);
  for (auto _ : state) {
    std::memset(buffer.data(), 211, buffer.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
#endif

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
BENCHMARK(FrameLargest)->Name("Frame" VENNIX_RASTER "Largest")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameLargestTick)
    ->Name("Frame" VENNIX_RASTER "LargestTick")
    ->Unit(benchmark::kMillisecond);
#ifndef _WIN32
BENCHMARK(FrameScale2Hard)->Name("FrameCairoScale2Hard")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameScale2_300)->Name("FrameCairoScale2_300")->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(MemsetFloor)->Unit(benchmark::kMicrosecond);
#ifndef _WIN32
BENCHMARK(MemsetFloorScale2)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
