// The solve worker's thread on Windows.
#include <windows.h>
// Left out of <windows.h> by WIN32_LEAN_AND_MEAN.
#include <objbase.h>

#include <memory>

#include "platform/thread.h"

namespace {

struct ThreadStart {
  ThreadBody body;
  int32_t argument;
};

DWORD WINAPI ThreadMain(LPVOID parameter) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
  // Each worker gets its own COM apartment, like the interface thread.
  HRESULT com = CoInitialize(nullptr);
  int32_t result = start->body(start->argument);
  if (SUCCEEDED(com)) CoUninitialize();
  return static_cast<DWORD>(result);
}

}  // namespace

bool ThreadStartDetached(ThreadBody body, int32_t argument, size_t stackBytes) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{body, argument});
  HANDLE thread = CreateThread(nullptr, stackBytes, ThreadMain, start.get(),
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) return false;
  static_cast<void>(start.release());  // the thread owns it now
  CloseHandle(thread);
  return true;
}
