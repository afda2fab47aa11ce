// A whole new puzzle of each difficulty, with the usual 10000 attempts.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/difficulty.h"
#include "core/generation.h"
#include "core/random.h"
#include "core/state.h"

namespace {

// Prepares the game state for one difficulty, then times only BUILDCIR calls. The seed is set once
// for each run, before the loop, so every run starts from the same seed.
void NewPuzzle(benchmark::State& state) {
  const Difficulty& d = Difficulties[state.range(0)];
  ResetGameState();
  Game.R = 20;
  Game.CircleCount = d.circleCount;
  Game.LineCount = d.lineCount;
  Game.MaxLoopCount = 10000;
  SeedRandom(1);
  int64_t lines = 0, puzzles = 0;
  for (auto _ : state) {
    BUILDCIR(0);
    lines += UpperBound(Game.Lines);
    ++puzzles;
  }
  state.SetLabel(std::to_string(d.circleCount) + " circles");
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(puzzles);
}
// Registers the cases 0, 1 and 2; each number is the index into Difficulties that range(0)
// returns.
BENCHMARK(NewPuzzle)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
