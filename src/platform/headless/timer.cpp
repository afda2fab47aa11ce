// Headless timers, fake clock and sleeping.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/headless/recorder.h"
#include "platform/timer.h"

namespace headless {
namespace {

// Stands in for the clock, the calendar and the window's timers. Timers are only noted as running
// and never fire by themselves. Sleeping returns without waiting: it adds to a counter and calls
// the test's hook, while time of day and date move only when a test sets them.
struct TimeRecord {
  std::mutex lock;
  std::map<uint32_t, uint32_t> timers;  // id -> period
  std::function<void(uint32_t)> sleepHook;
  double timeOfDay = 43200.0;
  int32_t date = 20260101;
};

TimeRecord times;
std::atomic<uint64_t> slept{0};

}  // namespace

void ResetTimer() {
  std::lock_guard<std::mutex> guard(times.lock);
  // Field by field, because a record holding a mutex can't be assigned whole; the values must
  // match the initial ones in TimeRecord.
  times.timers.clear();
  times.sleepHook = nullptr;
  times.timeOfDay = 43200.0;
  times.date = 20260101;
  slept = 0;
}

bool TimerRunning(uint32_t id) {
  std::lock_guard<std::mutex> guard(times.lock);
  return times.timers.count(id) != 0;
}

uint64_t SleptMilliseconds() { return slept; }

void SetSleepHook(std::function<void(uint32_t)> hook) {
  std::lock_guard<std::mutex> guard(times.lock);
  times.sleepHook = std::move(hook);
}

void SetTimeOfDay(double seconds) {
  std::lock_guard<std::mutex> guard(times.lock);
  times.timeOfDay = seconds;
}

void SetLocalDate(int32_t date) {
  std::lock_guard<std::mutex> guard(times.lock);
  times.date = date;
}

}  // namespace headless

void TimerStart(uint32_t id, uint32_t periodMs) {
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
    // Starting an id that already runs replaces its period.
    headless::times.timers[id] = periodMs;
  }
  headless::Record("TimerStart " + std::to_string(id) + " " + std::to_string(periodMs));
}

void TimerStop(uint32_t id) {
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
    headless::times.timers.erase(id);
  }
  headless::Record("TimerStop " + std::to_string(id));
}

double TimeOfDaySeconds() {
  std::lock_guard<std::mutex> guard(headless::times.lock);
  return headless::times.timeOfDay;
}

int32_t LocalDate() {
  std::lock_guard<std::mutex> guard(headless::times.lock);
  return headless::times.date;
}

void SleepMilliseconds(uint32_t ms) {
  headless::slept += ms;
  std::function<void(uint32_t)> hook;
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
    // Copied out so the hook runs unlocked and may itself set the time or install another hook.
    hook = headless::times.sleepHook;
  }
  if (hook) hook(ms);
  // Gives other real threads a turn, since a loop that sleeps here would otherwise spin without
  // pause.
  std::this_thread::yield();
}
