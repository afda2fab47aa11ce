// Detached worker threads: WebAssembly threads on workers of the page, which
// share the program's memory (the page is served cross-origin isolated).
#include <pthread.h>

#include <algorithm>
#include <memory>

#include "platform/thread.h"

namespace {

// Emscripten's smallest useful stack; the solve asks for more.
constexpr size_t MinimumStack = 64 * 1024;

struct Start {
  ThreadBody body;
  int32_t argument;
};

struct Attributes {
  pthread_attr_t value;
  bool ready = pthread_attr_init(&value) == 0;
  ~Attributes() {
    if (ready) pthread_attr_destroy(&value);
  }
};

void* Run(void* data) {
  std::unique_ptr<Start> start(static_cast<Start*>(data));
  start->body(start->argument);
  return nullptr;
}

}  // namespace

bool ThreadStartDetached(ThreadBody body, int32_t argument, size_t stackBytes) {
  Attributes attributes;
  if (!attributes.ready) return false;
  pthread_attr_setdetachstate(&attributes.value, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes.value, std::max(stackBytes, MinimumStack));
  auto start = std::make_unique<Start>(Start{body, argument});
  pthread_t thread;
  if (pthread_create(&thread, &attributes.value, Run, start.get()) != 0) return false;
  start.release();  // the thread owns it now
  return true;
}
