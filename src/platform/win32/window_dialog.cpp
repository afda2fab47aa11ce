// The main window: made from an in-memory dialog template, hidden, with its
// icons and the owner-drawn board control, and run modally, handing every
// event to shell::DLGPROC.
#include <windows.h>
// Left out of <windows.h> by WIN32_LEAN_AND_MEAN.
#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/lock.h"
#include "platform/messages.h"
#include "platform/win32/host.h"
#include "platform/win32/text.h"
#include "shell/events.h"
#include "shell/keyboard_play.h"
#include "shell/start.h"
#include "shell/window.h"

namespace {

constexpr int32_t ClientWidth = shell::FirstClientWidth;
constexpr int32_t ClientHeight = shell::FirstClientHeight;

// Events reach DLGPROC only after Initialise and the first Resize have run.
bool delivering = false;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconOwner = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;
IconOwner largeIcon;  // the window's icons, kept while the window may show them
IconOwner smallIcon;

// A dialog template without controls: style, no extended style, no items, a
// position and size that the entry replaces, no menu, the default dialog
// class and the caption. DWORD-aligned storage, as the dialog manager needs.
std::vector<DWORD> DialogTemplate(const std::wstring& caption) {
  std::vector<WORD> words;
  auto dword = [&words](DWORD v) {
    words.push_back(LOWORD(v));
    words.push_back(HIWORD(v));
  };
  dword(WS_OVERLAPPEDWINDOW);                      // style: hidden, since WS_VISIBLE is absent
  dword(0);                                        // extended style
  words.push_back(0);                              // no items
  for (int i = 0; i < 4; ++i) words.push_back(0);  // x, y, cx, cy
  words.push_back(0);                              // no menu
  words.push_back(0);                              // the dialog class
  for (wchar_t c : caption) words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  std::vector<DWORD> aligned((words.size() + 1) / 2, 0);
  std::copy(words.begin(), words.end(), reinterpret_cast<WORD*>(aligned.data()));
  return aligned;
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID != static_cast<UINT>(IDC_BOARD)) return FALSE;
    GameGuard guard(GameLock());
    RasterPaint(item->hDC);
    return TRUE;
  }
  // Key presses reach DLGPROC from the message loop alone (PlayKeyTaken),
  // with the Shift bit the handler reads.
  if (delivering && message != WM_KEYDOWN) shell::DLGPROC(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    // The dialog manager would turn a close request into IDCANCEL, which the
    // game ignores; end the run as Exit does.
    WindowEndRun(0);
    return TRUE;
  }
  return FALSE;
}

// The outer size for an 800 x 800 client area, centred on the work area.
void PlaceWindow(HWND window) {
  RECT outer{0, 0, ClientWidth, ClientHeight};
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  int32_t width = outer.right - outer.left;
  int32_t height = outer.bottom - outer.top;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int32_t x = std::max<int32_t>(work.left + work.right - width, 0) / 2;
  int32_t y = std::max<int32_t>(work.top + work.bottom - height, 0) / 2;
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Keyboard play's keys go to DLGPROC as they are, before the dialog manager
// would turn Tab and the arrows into moves of the focus between controls and
// Space into a click. Enter and Escape are keyboard play's only while it has
// a circle chosen; otherwise the dialog manager makes them the commands 1
// and 2, as it always did. Ctrl or Alt with a key leaves it alone.
bool PlayKeyTaken(HWND window, const MSG& msg) {
  if (!delivering || msg.message != WM_KEYDOWN) return false;
  if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  const WPARAM key = msg.wParam;
  const bool play = key == VK_TAB || key == VK_SPACE || (key >= VK_LEFT && key <= VK_DOWN) ||
                    (key >= '0' && key <= '9');
  const bool ends = key == VK_RETURN || key == VK_ESCAPE;
  if (!play && !(ends && shell::PlayHasChosenCircle())) return false;
  shell::DLGPROC(window, WM_KEYDOWN, key, GetKeyState(VK_SHIFT) < 0 ? KEY_SHIFT_HELD : 0);
  return true;
}

}  // namespace

void RunMainWindow(HWND window) {
  SetForegroundWindow(window);
  shell::DLGPROC(window, WM_INITDIALOG, 0, 0);
  RECT client{};
  GetClientRect(window, &client);
  shell::DLGPROC(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(client.right - client.left, client.bottom - client.top));
  delivering = true;
  ShowWindow(window, SW_SHOWNORMAL);
  MSG msg{};
  while (IsWindow(window)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    HACCEL shortcuts = AcceleratorTable();
    if (shortcuts != nullptr && TranslateAcceleratorW(window, shortcuts, &msg)) continue;
    if (PlayKeyTaken(window, msg)) continue;
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND CreateMainWindow(HINSTANCE instance) {
  std::vector<DWORD> layout = DialogTemplate(WideFromUtf8(WindowCaption));
  HWND window = CreateDialogIndirectParamW(
      instance, reinterpret_cast<const DLGTEMPLATE*>(layout.data()), nullptr, DialogProc, 0);
  if (window == nullptr) return nullptr;
  MainWindow = window;
  SetWindowTextW(window, WideFromUtf8(WindowCaption).c_str());
  PlaceWindow(window);

  largeIcon.reset(static_cast<HICON>(LoadImageW(instance, L"logo", IMAGE_ICON, 32, 32, 0)));
  smallIcon.reset(static_cast<HICON>(LoadImageW(instance, L"logo", IMAGE_ICON, 16, 16, 0)));
  if (largeIcon)
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon.get()));
  if (smallIcon)
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));

  HWND board =
      CreateWindowExW(0, L"STATIC", nullptr, SS_OWNERDRAW | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                      0, ClientWidth, ClientHeight, window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BOARD)), instance, nullptr);
  SetBoardControl(board);
  return window;
}
