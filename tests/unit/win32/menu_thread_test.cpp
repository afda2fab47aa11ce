// The popup menu as Windows holds it, and the worker thread's start.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/menu.h"
#include "platform/thread.h"
#include "platform/win32/host.h"

namespace {

// Looks the item up by id, since FALSE means the number is not a position. Windows needs cbSize
// set before the call. The structure starts zeroed, so a failed lookup reads as 0, the same as an
// unchecked, enabled item.
UINT StateOf(UINT id) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  GetMenuItemInfoW(PopupMenuHandle(), id, FALSE, &item);
  return item.fState;
}

TEST(Win32Menu, ItemsKeepTheirOrderTextsAndStates) {
  MenuCreate();
  MenuAppendItem(501, "New Game");
  MenuAppendSeparator();
  MenuAppendItem(503, "Easy");
  HMENU menu = PopupMenuHandle();
  ASSERT_NE(menu, nullptr);
  // The separator counts as an item and holds position 1, which puts the second command at
  // position 2.
  ASSERT_EQ(GetMenuItemCount(menu), 3);

  wchar_t text[32] = {};
  GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
  EXPECT_STREQ(text, L"New Game");
  EXPECT_EQ(GetMenuItemID(menu, 0), 501u);
  EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(menu, 2), 503u);

  // Setting the state checks and unchecks by id, and touches no other item.
  MenuSetState(503, MFS_CHECKED);
  // An exact comparison, so an extra state bit such as a disabled one would fail it too.
  EXPECT_EQ(StateOf(503), static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(StateOf(501), 0u);
  MenuSetState(503, 0);
  EXPECT_EQ(StateOf(503), 0u);
}

// What the worker hands back to the test. The fields are written and read under the lock, and
// comAgain starts as a failure code so that S_FALSE can only come from the worker.
struct WorkerReport {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  HRESULT comAgain = E_FAIL;
  int32_t argument = 0;
};
// Kept at namespace scope because a detached worker cannot be joined and might outlive the test's
// own locals.
WorkerReport report;

int32_t Worker(int32_t argument) {
  // COM is already initialised on a worker: a second call says so.
  HRESULT again = CoInitialize(nullptr);
  // S_FALSE counts as success, so this second initialisation must be balanced by its own
  // CoUninitialize.
  if (SUCCEEDED(again)) CoUninitialize();
  std::lock_guard<std::mutex> guard(report.lock);
  report.comAgain = again;
  report.argument = argument;
  report.finished = true;
  report.done.notify_all();
  return 0;
}

TEST(Win32Thread, WorkerRunsDetachedWithComReady) {
  ASSERT_TRUE(ThreadStartDetached(Worker, 7, 1 << 20));
  std::unique_lock<std::mutex> guard(report.lock);
  // The predicate covers a worker that finishes before the wait begins, and the time limit turns
  // one that never reports into a failure instead of a hang.
  ASSERT_TRUE(report.done.wait_for(guard, std::chrono::minutes(2), [] { return report.finished; }));
  EXPECT_EQ(report.comAgain, S_FALSE);
  EXPECT_EQ(report.argument, 7);
}

}  // namespace
