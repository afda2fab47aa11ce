// Headless worker threads: run inline by default, or as real threads that
// Reset (and JoinThreads) wait for.
#include <mutex>
#include <thread>
#include <vector>

#include "platform/headless/recorder.h"
#include "platform/thread.h"

namespace headless {
namespace {

// Runs a worker's body either at once on the caller's thread or on a real thread kept in a list
// until it is joined. The mode, the failure switch and the list share one lock, which is never
// held while a body runs inline or a thread is joined.
struct ThreadRecord {
  std::mutex lock;
  ThreadMode mode = ThreadMode::Inline;
  bool startFails = false;
  std::vector<std::thread> threads;
};

ThreadRecord threads;

}  // namespace

void JoinThreads() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> guard(threads.lock);
    // Taking the list out first lets the joins run unlocked, so a worker that itself starts a
    // thread can still get the lock.
    running.swap(threads.threads);
  }
  for (std::thread& t : running) t.join();
}

void ResetThreads() {
  JoinThreads();
  std::lock_guard<std::mutex> guard(threads.lock);
  threads.mode = ThreadMode::Inline;
  threads.startFails = false;
}

void SetThreadMode(ThreadMode mode) {
  std::lock_guard<std::mutex> guard(threads.lock);
  threads.mode = mode;
}

void SetThreadStartFails(bool fails) {
  std::lock_guard<std::mutex> guard(threads.lock);
  threads.startFails = fails;
}

}  // namespace headless

bool ThreadStartDetached(ThreadBody body, int32_t argument, size_t stackBytes) {
  headless::Record("ThreadStart " + std::to_string(stackBytes));
  headless::ThreadMode mode;
  {
    std::lock_guard<std::mutex> guard(headless::threads.lock);
    // The log already has its ThreadStart line, so refused starts are counted there too.
    if (headless::threads.startFails) return false;
    mode = headless::threads.mode;
  }
  if (mode == headless::ThreadMode::Inline) {
    body(argument);
    return true;
  }
  std::thread worker([body, argument] { body(argument); });
  std::lock_guard<std::mutex> guard(headless::threads.lock);
  headless::threads.threads.push_back(std::move(worker));
  return true;
}
