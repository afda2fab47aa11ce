// The crossing analysis of one drawing (count, crossover list, every line's
// colour): by the all-pairs rules, by the kept analysis after a drag step, and
// by the kept analysis built afresh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "boards.h"
#include "core/crossing_analysis.h"
#include "core/crossings.h"
#include "core/state.h"

namespace {

void Describe(benchmark::State& state, int64_t pairTests) {
  state.counters["lines"] = UpperBound(Game.Lines);
  state.counters["pair_tests"] = static_cast<double>(pairTests);
}

void AllPairs(benchmark::State& state) {
  const int32_t lines = UpperBound(Game.Lines);
  std::string list;
  for (auto _ : state) {
    // The count and the colours go through DoNotOptimize, or the compiler could drop work whose
    // result nobody reads.
    benchmark::DoNotOptimize(CountCrossingsAllPairs(Game.Circles, Game.Lines, list));
    for (int32_t k = 1; k <= lines; ++k) {
      const Line& l = Game.Lines[static_cast<size_t>(k)];
      const Circle& a = Game.Circles[static_cast<size_t>(l.c1)];
      const Circle& b = Game.Circles[static_cast<size_t>(l.c2)];
      benchmark::DoNotOptimize(LineColourAllPairs(Game.Circles, Game.Lines, k, a.x, a.y, b.x, b.y));
    }
  }
  // The count tests each pair once and the colouring tests each line against all others: 15 lines
  // make 105 + 210 = 315.
  const int64_t n = lines;
  Describe(state, n * (n - 1) / 2 + n * (n - 1));
}

void Kept(benchmark::State& state, bool rebuild) {
  const int32_t lines = UpperBound(Game.Lines);
  CrossingAnalysis analysis;
  // Filling the analysis before the timed loop lets the first drag step start from a kept result,
  // not an empty one.
  UpdateCrossings(analysis, Game.Circles, Game.Lines);
  std::string list;
  int64_t tests = 0;
  for (auto _ : state) {
    if (rebuild)
      ForgetCrossings(analysis);
    else
      DragStep();
    // Must follow the move or the forgetting, since the list and colours below are read from the
    // analysis, not from Game.
    UpdateCrossings(analysis, Game.Circles, Game.Lines);
    WriteCrossList(analysis, list);
    for (int32_t k = 1; k <= lines; ++k) benchmark::DoNotOptimize(CrossingColour(analysis, k));
    // Overwritten, not summed, so the counter shows the last pass alone.
    tests = analysis.pairTests;
  }
  Describe(state, tests);
  state.counters["crossings"] = analysis.count;
}

// The board is built before the timed loop, so its generation is not in the figures.
void AnalysisPlain(benchmark::State& state) {
  GeneratedBoard(static_cast<int32_t>(state.range(0)));
  AllPairs(state);
}
void AnalysisIncremental(benchmark::State& state) {
  GeneratedBoard(static_cast<int32_t>(state.range(0)));
  Kept(state, false);
}
void AnalysisRebuild(benchmark::State& state) {
  GeneratedBoard(static_cast<int32_t>(state.range(0)));
  Kept(state, true);
}
void AnalysisPlainGrid1000(benchmark::State& state) {
  ScrambledGrid1000();
  AllPairs(state);
}
void AnalysisIncrementalGrid1000(benchmark::State& state) {
  ScrambledGrid1000();
  Kept(state, false);
}

// Each Arg is a circle count, read by the cases as range(0); the grid cases have a fixed board and
// take none.
#define VENNIX_SIZES Arg(5)->Arg(12)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
BENCHMARK(AnalysisPlain)->VENNIX_SIZES;
BENCHMARK(AnalysisIncremental)->VENNIX_SIZES;
BENCHMARK(AnalysisRebuild)->VENNIX_SIZES;
BENCHMARK(AnalysisPlainGrid1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalysisIncrementalGrid1000)->Unit(benchmark::kMicrosecond);

}  // namespace
