// The main window's seam on Windows: its size and placement, the end of its
// modal run, the message boxes and the end of the process; and the handles
// the Windows platform files share (host.h).
#include <windows.h>

#include <algorithm>

#include "platform/win32/host.h"
#include "platform/win32/text.h"
#include "platform/window.h"

WindowHandle MainWindow = nullptr;

namespace {

HWND board = nullptr;
DWORD interfaceThread = 0;

// Caption of the program's message boxes.
constexpr const wchar_t* BoxCaption = L"Vennix";

}  // namespace

HWND MainHwnd() { return static_cast<HWND>(MainWindow); }

HWND BoardControl() { return board; }
void SetBoardControl(HWND control) { board = control; }

bool OnInterfaceThread() { return interfaceThread == GetCurrentThreadId(); }
void SetInterfaceThread() { interfaceThread = GetCurrentThreadId(); }

ClientSize WindowClientSize() {
  RECT r{};
  if (!GetClientRect(MainHwnd(), &r)) return {};
  return {r.right - r.left, r.bottom - r.top};
}

WindowRect WindowOuterRect() {
  RECT r{};
  GetWindowRect(MainHwnd(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

void WindowMoveTo(int32_t left, int32_t top) {
  SetWindowPos(MainHwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void WindowSetOuterSize(int32_t width, int32_t height) {
  // No smaller than a captioned window can be dragged to, and no larger than
  // the desktop can show, whatever the settings file holds: the board's
  // picture is as large as the client area.
  width = std::clamp<int32_t>(
      width, GetSystemMetrics(SM_CXMINTRACK),
      std::max(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CXMAXTRACK)));
  height = std::clamp<int32_t>(
      height, GetSystemMetrics(SM_CYMINTRACK),
      std::max(GetSystemMetrics(SM_CYMINTRACK), GetSystemMetrics(SM_CYMAXTRACK)));
  SetWindowPos(MainHwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  // The settings place the window first and size it next: with its size
  // known, a window that would lie wholly off every monitor is brought onto
  // the nearest one, within its work area as far as the window's size
  // allows.
  RECT outer{};
  if (!GetWindowRect(MainHwnd(), &outer) || MonitorFromRect(&outer, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const LONG left =
      std::max(work.left, std::min(outer.left, work.right - (outer.right - outer.left)));
  const LONG top =
      std::max(work.top, std::min(outer.top, work.bottom - (outer.bottom - outer.top)));
  SetWindowPos(MainHwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool WindowIsMaximised() { return IsZoomed(MainHwnd()) != FALSE; }
bool WindowIsMinimised() { return IsIconic(MainHwnd()) != FALSE; }

void WindowEndRun(int32_t /*result*/) {
  // The run loop of the program entry ends as soon as the window is gone;
  // destroying it delivers WM_DESTROY, where the settings are written.
  AcceleratorsDestroy();
  if (MainHwnd() != nullptr && IsWindow(MainHwnd())) DestroyWindow(MainHwnd());
}

void MessageBoxOk(const std::string& text) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), BoxCaption,
              MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

bool MessageBoxOkCancel(const std::string& text) {
  // No owner: the error box may come from a solve worker, which must not
  // wait on the user-interface thread's window.
  int answer = MessageBoxW(nullptr, WideFromUtf8(text).c_str(), BoxCaption,
                           MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL | MB_SETFOREGROUND);
  return answer != IDCANCEL;
}

void ProcessTerminate(int32_t exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }
