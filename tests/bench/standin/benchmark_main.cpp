// The runner of the stand-in: each case runs with 1, 10, 100, ... iterations
// until one run lasts the minimum time, and that run is reported.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <regex>

#include "benchmark/benchmark.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace benchmark {
namespace {

// A function-local static, built on first use, because the BENCHMARK macros register from static
// initialisers, before main and in no fixed order across source files. The unique_ptrs keep each
// Benchmark at its address while the vector grows, so the pointers handed out stay valid.
std::vector<std::unique_ptr<Benchmark>>& Registry() {
  static std::vector<std::unique_ptr<Benchmark>> all;
  return all;
}

double RealNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread.
double CpuNow() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    // A FILETIME counts units of 100 ns in two 32-bit halves: high 0 and low 10,000,000 make 1
    // second.
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) *
           1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

const char* UnitName(TimeUnit unit) {
  switch (unit) {
    case kNanosecond: return "ns";
    case kMicrosecond: return "us";
    case kMillisecond: return "ms";
    case kSecond: return "s";
  }
  return "ns";
}

// Units in one second, the factor that turns measured seconds into the case's unit.
double UnitScale(TimeUnit unit) {
  switch (unit) {
    case kNanosecond: return 1e9;
    case kMicrosecond: return 1e6;
    case kMillisecond: return 1e3;
    case kSecond: return 1;
  }
  return 1e9;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// The range-for calls this once, so setup ahead of the loop is not timed. The iterator's != calls
// Stop() when no iterations are left, which leaves out work after the loop too.
State::Iterator State::begin() {
  startReal_ = RealNow();
  startCpu_ = CpuNow();
  return {this, iterations_};
}

void State::Stop() {
  realSeconds = RealNow() - startReal_;
  cpuSeconds = CpuNow() - startCpu_;
}

// Returns the stored entry, so that Name(), Unit() and the like chained after the macro still
// change what RunAll later reads.
Benchmark* RegisterBenchmark(const char* name, void (*run)(State&)) {
  Registry().push_back(std::make_unique<Benchmark>(name, run));
  return Registry().back().get();
}

int RunAll(int argc, char** argv) {
  std::string filter = ".", format = "console";
  double minTime = 0.5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Gives the text after "option=", or null when the argument does not begin with exactly that;
    // an option without "=" is ignored.
    auto value = [&](const char* option) -> const char* {
      const std::string prefix = std::string(option) + "=";
      return arg.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
    };
    if (const char* f = value("--benchmark_filter")) filter = f;
    if (const char* t = value("--benchmark_min_time")) minTime = std::atof(t);
    if (const char* j = value("--benchmark_format")) format = j;
  }
  const std::regex wanted(filter);
  const bool json = format == "json";
  if (json)
    std::printf("{\n  \"context\": {\"library\": \"vennix stand-in\"},\n  \"benchmarks\": [");
  bool first = true;
  for (const auto& bench : Registry()) {
    std::vector<std::vector<int64_t>> cases = bench->args_;
    // A case without arguments still runs once, with an empty range list.
    if (cases.empty()) cases.push_back({});
    for (const std::vector<int64_t>& args : cases) {
      std::string name = bench->name_;
      for (int64_t a : args) name += "/" + std::to_string(a);
      if (!std::regex_search(name, wanted)) continue;
      // Each try calls the whole function again with a fresh State, setup included. With a minimum
      // of 0.5 s and 20 ms an iteration, n = 1 and 10 take 0.02 s and 0.2 s, and n = 100 is
      // reported. The bound on n ends the search for a body that takes almost no time.
      for (int64_t n = 1;; n *= 10) {
        State state(n, args);
        bench->run_(state);
        if (state.realSeconds < minTime && n < (int64_t{1} << 40)) continue;
        // Total seconds to units per iteration: 2 s over 100 iterations in milliseconds is 2 *
        // 1000 / 100 = 20.
        const double scale = UnitScale(bench->unit_) / static_cast<double>(n);
        if (json) {
          std::printf(
              "%s\n    {\"name\": \"%s\", \"run_name\": \"%s\", \"run_type\": \"iteration\", "
              "\"iterations\": %lld, \"real_time\": %.6g, \"cpu_time\": %.6g, "
              "\"time_unit\": \"%s\"",
              first ? "" : ",", Escaped(name).c_str(), Escaped(name).c_str(),
              static_cast<long long>(n), state.realSeconds * scale, state.cpuSeconds * scale,
              UnitName(bench->unit_));
          for (const auto& [key, v] : state.counters)
            std::printf(", \"%s\": %.6g", Escaped(key).c_str(), v);
          if (!state.label_.empty())
            std::printf(", \"label\": \"%s\"", Escaped(state.label_).c_str());
          std::printf("}");
        } else {
          std::printf("%-32s %12.4g %s %12.4g %s %10lld", name.c_str(), state.realSeconds * scale,
                      UnitName(bench->unit_), state.cpuSeconds * scale, UnitName(bench->unit_),
                      static_cast<long long>(n));
          for (const auto& [key, v] : state.counters) std::printf(" %s=%g", key.c_str(), v);
          std::printf(" %s\n", state.label_.c_str());
        }
        // Cleared only after a case was printed, so filtered cases leave no stray comma in the
        // JSON.
        first = false;
        break;
      }
    }
  }
  if (json) std::printf("\n  ]\n}\n");
  return 0;
}

}  // namespace benchmark

int main(int argc, char** argv) { return benchmark::RunAll(argc, argv); }
