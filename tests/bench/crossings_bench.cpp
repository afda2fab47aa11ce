// The crossing analysis as one drawing of the board runs it: the count with
// the crossover list, then the colour of every line.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/crossings.h"
#include "core/generation.h"
#include "core/random.h"
#include "core/state.h"

namespace {

// A generated, scrambled board on the headless 800 x 800 client area.
void BuildBoard(int32_t circles) {
  ResetGameState();
  Game.R = 20;
  Game.CircleCount = circles;
  Game.LineCount = 3 * circles;  // more than fit: as many lines as the attempts place
  Game.MaxLoopCount = 10000;
  SeedRandom(1);
  BUILDCIR(0);
}

void RecountAndColour(benchmark::State& state) {
  BuildBoard(static_cast<int32_t>(state.range(0)));
  const int32_t lines = UpperBound(Game.Lines);
  int32_t crossings = 0;
  for (auto _ : state) {
    crossings = GETCROSS();
    for (int32_t k = 1; k <= lines; ++k) {
      const Line& l = Game.Lines[static_cast<size_t>(k)];
      const Circle& a = Game.Circles[static_cast<size_t>(l.c1)];
      const Circle& b = Game.Circles[static_cast<size_t>(l.c2)];
      benchmark::DoNotOptimize(LINECOLO(k, a.x, a.y, b.x, b.y));
    }
  }
  state.counters["lines"] = lines;
  state.counters["crossings"] = crossings;
}
BENCHMARK(RecountAndColour)
    ->Arg(5)
    ->Arg(8)
    ->Arg(12)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
