// Detached worker threads with the stack size the caller asks for, on POSIX
// threads: the Linux program's, and the web page's WebAssembly threads on
// workers of the page, which share the program's memory.
#include <limits.h>
#include <pthread.h>

#include <algorithm>
#include <memory>

#include "platform/thread.h"

namespace {

// The smallest stack a thread may be given. Emscripten's own minimum is too
// small to be useful; the solve asks for more anyway.
size_t MinimumStack() {
#ifdef __EMSCRIPTEN__
  return 64 * 1024;
#else
  return PTHREAD_STACK_MIN;
#endif
}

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
  pthread_attr_setstacksize(&attributes.value, std::max(stackBytes, MinimumStack()));
  auto start = std::make_unique<Start>(Start{body, argument});
  pthread_t thread;
  if (pthread_create(&thread, &attributes.value, Run, start.get()) != 0) return false;
  start.release();  // the thread owns it now
  return true;
}
