// Headless timers, fake clock and worker threads.
#include <atomic>
#include <map>
#include <thread>

#include "platform/headless/recorder.h"
#include "platform/thread.h"
#include "platform/timer.h"

namespace headless {
namespace {

struct TimeRecord {
  std::mutex lock;
  std::map<uint32_t, uint32_t> timers;  // id -> period
  ThreadMode mode = ThreadMode::Inline;
  bool startFails = false;
  std::vector<std::thread> threads;
  std::function<void(uint32_t)> sleepHook;
  double timeOfDay = 43200.0;
};

TimeRecord times;
std::atomic<uint64_t> slept{0};

}  // namespace

void JoinThreads() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> guard(times.lock);
    running.swap(times.threads);
  }
  for (std::thread& t : running) t.join();
}

void ResetTimeAndThreads() {
  JoinThreads();
  std::lock_guard<std::mutex> guard(times.lock);
  times.timers.clear();
  times.mode = ThreadMode::Inline;
  times.startFails = false;
  times.sleepHook = nullptr;
  times.timeOfDay = 43200.0;
  slept = 0;
}

bool TimerRunning(uint32_t id) {
  std::lock_guard<std::mutex> guard(times.lock);
  return times.timers.count(id) != 0;
}

void SetThreadMode(ThreadMode mode) {
  std::lock_guard<std::mutex> guard(times.lock);
  times.mode = mode;
}

void SetThreadStartFails(bool fails) {
  std::lock_guard<std::mutex> guard(times.lock);
  times.startFails = fails;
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

}  // namespace headless

void TimerStart(uint32_t id, uint32_t periodMs) {
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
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

void SleepMilliseconds(uint32_t ms) {
  headless::slept += ms;
  std::function<void(uint32_t)> hook;
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
    hook = headless::times.sleepHook;
  }
  if (hook) hook(ms);
  std::this_thread::yield();
}

bool ThreadStartDetached(ThreadBody body, int32_t argument, size_t stackBytes) {
  headless::Record("ThreadStart " + std::to_string(stackBytes));
  headless::ThreadMode mode;
  {
    std::lock_guard<std::mutex> guard(headless::times.lock);
    if (headless::times.startFails) return false;
    mode = headless::times.mode;
  }
  if (mode == headless::ThreadMode::Inline) {
    body(argument);
    return true;
  }
  std::thread worker([body, argument] { body(argument); });
  std::lock_guard<std::mutex> guard(headless::times.lock);
  headless::times.threads.push_back(std::move(worker));
  return true;
}
