// The program's event loop: one queue of window messages filled by the page
// (pointer, keys, size, the answers of its menu and boxes) and by other
// threads, and the main window's timers, whose ticks are made when the queue
// is empty, as Windows makes WM_TIMER. Messages reach DLGPROC on the
// program's thread only.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/web/host.h"
#include "platform/window.h"
#include "shell/events.h"
#include "store/saved_game.h"
#include "store/settings.h"

namespace webhost {
namespace {

using Clock = std::chrono::steady_clock;

struct Message {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

struct Timer {
  uint32_t id = 0;
  Clock::duration period{};
  Clock::time_point due{};
};

std::mutex queueLock;
std::condition_variable queueWake;
std::deque<Message> queue;  // guarded by queueLock
std::vector<Timer> timers;  // guarded by queueLock
bool ended = false;         // guarded by queueLock
int32_t boxAnswer = -1;     // program's thread only
bool menuOpen = false;      // program's thread only
uint32_t alerts = 0;        // program's thread only

std::atomic<bool> delivering{false};
std::thread::id uiThread;

// The board size the circles were last fitted to (program's thread only).
ClientSize fitted{0, 0};
// A finger's drag: how far the finger stands from the point its press took
// hold of, kept for the moves until the next press (program's thread only).
int32_t fingerDX = 0, fingerDY = 0;

// The next message: a queued one first, else the timer that is due first;
// waits for either.
Message Next() {
  std::unique_lock<std::mutex> guard(queueLock);
  for (;;) {
    if (ended) return {};
    if (!queue.empty()) {
      Message m = queue.front();
      queue.pop_front();
      return m;
    }
    auto first = std::min_element(timers.begin(), timers.end(),
                                  [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (first == timers.end()) {
      queueWake.wait(guard);
      continue;
    }
    const Clock::time_point now = Clock::now();
    if (first->due <= now) {
      // A late tick is not made up for: the next one is a whole period on.
      first->due = now + first->period;
      return {WM_TIMER, first->id, 0};
    }
    queueWake.wait_until(guard, first->due);
  }
}

bool IsInput(uint32_t message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CONTEXTMENU:
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_HELP:
    case WebTouchPress:
    case WebTouchHold: return true;
    default: return false;
  }
}

void Deliver(const Message& m) {
  if (!delivering || MainWindow == nullptr) return;
  shell::DLGPROC(MainWindow, m.message, m.wParam, m.lParam);
}

// The restore checks the files completely before the board changes; every
// refusal beeps or shows a box, a restore that took the files does neither.
void RestoreUpload(Modal modal) {
  bool restored = false;
  if (modal == Modal::No && delivering && MainWindow != nullptr) {
    const uint32_t before = alerts;
    Deliver({WM_COMMAND, IDM_RESTOREGAME, 0});
    restored = alerts == before;
    if (restored) BringBoardInReach();
  }
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.uploadRestored($0); }, restored ? 1 : 0);
}

// The puzzle in progress is saved as Save Game saves it, into the tab's own
// storage; while a box or the menu is open the last one kept stands.
// A stopped clock (a solved puzzle, a solve) stays stopped when it is put back.
bool TimerArmed(uint32_t id) {
  std::lock_guard<std::mutex> guard(queueLock);
  return std::any_of(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
}

void Checkpoint(Modal modal) {
  if (modal == Modal::Yes || !delivering || MainWindow == nullptr) return;
  MAIN_THREAD_EM_ASM({ VennixStorage.progress(true, $0); }, TimerArmed(ID_TIMER) ? 1 : 0);
  SAVEGAME();
  MAIN_THREAD_EM_ASM({ VennixStorage.progress(false); });
  SETTINGS("save");
}

void Dispatch(const Message& m, Modal modal) {
  switch (m.message) {
    case 0: return;
    case WebBoxAnswer: boxAnswer = static_cast<int32_t>(m.wParam); return;
    case WebMenuClosed: menuOpen = false; return;
    case WebEndRun: WindowEndRun(0); return;
    case WebRestoreUpload: RestoreUpload(modal); return;
    case WebCheckpoint: Checkpoint(modal); return;
    case WebCloseRequest:
      // As a window that owns a message box takes no close request; an open
      // menu does not keep the page from closing.
      if (!BoxIsOpen()) WindowEndRun(0);
      return;
    default: break;
  }
  if (modal == Modal::Yes && IsInput(m.message)) return;
  switch (m.message) {
    case WM_SIZE: {
      const ClientSize now = WindowClientSize();
      if (fitted.width > 0 && fitted.height > 0) FitBoard(fitted, now);
      fitted = now;
      Deliver(m);
      return;
    }
    case WebTouchHold:
    case WebTouchPress: {
      const Circle finger{LowWord(static_cast<uintptr_t>(m.lParam)),
                          HighWord(static_cast<uintptr_t>(m.lParam))};
      const Circle press = PressPointFor(finger, static_cast<int32_t>(m.wParam));
      if (m.message == WebTouchHold && press == finger && !OnCircle(finger)) {
        Deliver({WM_CONTEXTMENU, 0, PackScreenPoint(-1, -1)});
        return;
      }
      fingerDX = finger.x - press.x;
      fingerDY = finger.y - press.y;
      Deliver({WM_LBUTTONDOWN, MK_LBUTTON,
               PackMousePoint(static_cast<uint16_t>(press.x), static_cast<uint16_t>(press.y))});
      return;
    }
    case WM_LBUTTONDOWN:
      fingerDX = fingerDY = 0;
      Deliver(m);
      return;
    case WM_MOUSEMOVE:
      if (fingerDX != 0 || fingerDY != 0) {
        const auto point = static_cast<uintptr_t>(m.lParam);
        const int32_t x = std::max(LowWord(point) - fingerDX, 0);
        const int32_t y = std::max(HighWord(point) - fingerDY, 0);
        Deliver({m.message, m.wParam,
                 PackMousePoint(static_cast<uint16_t>(x), static_cast<uint16_t>(y))});
        return;
      }
      Deliver(m);
      return;
    case WM_COMMAND:
      Deliver(m);
      // A restored game, and a puzzle put back as first shown (on a board
      // the phone has turned since), may stand outside the board.
      if (LowWord(m.wParam) == IDM_RESTOREGAME || LowWord(m.wParam) == IDM_RESTART)
        BringBoardInReach();
      return;
    default: Deliver(m);
  }
}

}  // namespace

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  {
    std::lock_guard<std::mutex> guard(queueLock);
    if (message == WM_MOUSEMOVE && !queue.empty() && queue.back().message == WM_MOUSEMOVE &&
        queue.back().wParam == wParam) {
      queue.back().lParam = lParam;
    } else {
      queue.push_back({message, wParam, lParam});
    }
  }
  queueWake.notify_all();
}

void NoteAlert() {
  if (OnUiThread()) ++alerts;
}

void StartTabStorage() {
  MAIN_THREAD_EM_ASM({ VennixStorage.capture(true); });
  SETTINGS("save");
  MAIN_THREAD_EM_ASM({ VennixStorage.capture(false); });
  if (MAIN_THREAD_EM_ASM_INT({ return VennixStorage.hasProgress() ? 1 : 0; }) == 0) return;
  MAIN_THREAD_EM_ASM({ VennixStorage.progress(true); });
  shell::DLGPROC(MainWindow, WM_COMMAND, IDM_RESTOREGAME, 0);
  MAIN_THREAD_EM_ASM({ VennixStorage.progress(false); });
  if (MAIN_THREAD_EM_ASM_INT({ return VennixStorage.clockRan() ? 1 : 0; }) == 0)
    DisarmTimer(ID_TIMER);
}

void MarkUiThread() { uiThread = std::this_thread::get_id(); }
bool OnUiThread() { return std::this_thread::get_id() == uiThread; }

void Pump(const std::function<bool()>& done, Modal modal) {
  while (!RunEnded() && !done()) Dispatch(Next(), modal);
}

void SetDelivering(bool on) {
  if (on) fitted = WindowClientSize();
  delivering = on;
}

bool RunEnded() {
  std::lock_guard<std::mutex> guard(queueLock);
  return ended;
}

void MarkRunEnded() {
  {
    std::lock_guard<std::mutex> guard(queueLock);
    ended = true;
    timers.clear();
  }
  queueWake.notify_all();
}

void ArmTimer(uint32_t id, uint32_t periodMs) {
  {
    std::lock_guard<std::mutex> guard(queueLock);
    const auto period = std::chrono::milliseconds(std::max<uint32_t>(periodMs, 1));
    auto running =
        std::find_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
    if (running == timers.end()) running = timers.insert(timers.end(), Timer{id, {}, {}});
    running->period = period;
    running->due = Clock::now() + period;
  }
  queueWake.notify_all();
}

void DisarmTimer(uint32_t id) {
  std::lock_guard<std::mutex> guard(queueLock);
  std::erase_if(timers, [id](const Timer& t) { return t.id == id; });
}

char* PageString(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

int32_t TakeBoxAnswer() {
  const int32_t answer = boxAnswer;
  boxAnswer = -1;
  return answer;
}

bool MenuIsOpen() { return menuOpen; }
void MarkMenuOpen() { menuOpen = true; }

}  // namespace webhost

// Called by the page on its own thread.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vennix_post(uint32_t message, uint32_t wParam, int32_t lParam) {
  webhost::Post(message, wParam, lParam);
}

EMSCRIPTEN_KEEPALIVE void vennix_resize(int32_t width, int32_t height) {
  webhost::NoteClientSize(width, height);
  webhost::Post(WM_SIZE, 0,
                PackMousePoint(static_cast<uint16_t>(std::max(width, 0)),
                               static_cast<uint16_t>(std::max(height, 0))));
}

// The page is going away: the program ends its run as on a close request
// (the settings are written) and the page waits for that, a second at most.
// The wait on the page's thread serves the storage requests meanwhile.
EMSCRIPTEN_KEEPALIVE int vennix_page_closing() {
  webhost::Post(webhost::WebCloseRequest, 0, 0);
  std::unique_lock<std::mutex> guard(webhost::queueLock);
  return webhost::queueWake.wait_for(guard, std::chrono::seconds(1), [] { return webhost::ended; })
             ? 1
             : 0;
}
}
