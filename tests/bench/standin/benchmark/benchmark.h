// A stand-in for the part of Google Benchmark the benchmarks use, for builds
// that have no Google Benchmark library (the MinGW cross build: Debian ships
// the library for the build machine only). Same macros and calls, the same
// command-line options --benchmark_filter (a regular expression),
// --benchmark_min_time (seconds) and --benchmark_format=json|console, and
// JSON of the same shape, so the figures of both builds read alike.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

class State {
 public:
  State(int64_t iterations, std::vector<int64_t> ranges)
      : iterations_(iterations), ranges_(std::move(ranges)) {}

  // Not trivial, so that the loop variable of `for (auto _ : state)` counts
  // as used.
  struct Value {
    Value() {}
    ~Value() {}
  };
  class Iterator {
   public:
    Iterator(State* state, int64_t left) : state_(state), left_(left) {}
    Value operator*() const { return {}; }
    Iterator& operator++() {
      --left_;
      return *this;
    }
    bool operator!=(const Iterator&) {
      if (left_ > 0) return true;
      state_->Stop();
      return false;
    }

   private:
    State* state_;
    int64_t left_;
  };
  Iterator begin();
  Iterator end() { return {this, 0}; }

  int64_t range(size_t i) const { return ranges_.at(i); }
  int64_t iterations() const { return iterations_; }
  void SetLabel(const std::string& label) { label_ = label; }

  std::map<std::string, double> counters;

  // Filled by the run.
  double realSeconds = 0, cpuSeconds = 0;
  std::string label_;

 private:
  void Stop();
  int64_t iterations_;
  std::vector<int64_t> ranges_;
  double startReal_ = 0, startCpu_ = 0;
};

class Benchmark {
 public:
  Benchmark(std::string name, std::function<void(State&)> run)
      : name_(std::move(name)), run_(std::move(run)) {}
  Benchmark* Arg(int64_t value) {
    args_.push_back({value});
    return this;
  }
  Benchmark* DenseRange(int64_t from, int64_t to) {
    for (int64_t v = from; v <= to; ++v) Arg(v);
    return this;
  }
  Benchmark* Unit(TimeUnit unit) {
    unit_ = unit;
    return this;
  }
  Benchmark* Name(const std::string& name) {
    name_ = name;
    return this;
  }

  std::string name_;
  std::function<void(State&)> run_;
  std::vector<std::vector<int64_t>> args_;
  TimeUnit unit_ = kNanosecond;
};

Benchmark* RegisterBenchmark(const char* name, void (*run)(State&));
int RunAll(int argc, char** argv);

template <typename T>
inline void DoNotOptimize(T const& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

}  // namespace benchmark

#define VENNIX_BENCH_CONCAT2(a, b) a##b
#define VENNIX_BENCH_CONCAT(a, b) VENNIX_BENCH_CONCAT2(a, b)
#define BENCHMARK(fn)                                                                     \
  [[maybe_unused]] static ::benchmark::Benchmark* VENNIX_BENCH_CONCAT(bench_, __LINE__) = \
      ::benchmark::RegisterBenchmark(#fn, fn)
