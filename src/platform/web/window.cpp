// The main window of the web page: the page itself. Its size is the page's
// size; it has no place on a screen, so the placement the settings ask for is
// kept as asked and reported back unchanged, and the stored keys survive.
// Message boxes are boxes in the page, modal over the board; the program's
// loop keeps ticking the timers while one is open.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/messages.h"
#include "platform/web/host.h"
#include "platform/window.h"
#include "shell/events.h"

// Any non-null value: the page has one window.
WindowHandle MainWindow = nullptr;

namespace {

std::atomic<int32_t> clientWidth{800};
std::atomic<int32_t> clientHeight{800};

std::mutex placementLock;
WindowRect asked{0, 0, 800, 800};  // guarded by placementLock

// Box kinds the page knows.
constexpr int BoxOk = 0;
constexpr int BoxOkCancel = 1;
constexpr int32_t AnswerOk = 1;

bool boxOpen = false;  // the program's thread only

// Shows a box and runs the loop until the page answers it.
int32_t RunBox(int kind, const std::string& text) {
  webhost::NoteAlert();
  boxOpen = true;
  webhost::TakeBoxAnswer();
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.showBox($0, UTF8ToString($1));
        _free($1);
      },
      kind, webhost::PageString(text));
  int32_t answer = -1;
  webhost::Pump(
      [&answer] {
        answer = webhost::TakeBoxAnswer();
        return answer >= 0;
      },
      webhost::Modal::Yes);
  boxOpen = false;
  // A run that ended meanwhile answers as a box that could not be shown.
  return answer < 0 ? AnswerOk : answer;
}

}  // namespace

bool webhost::BoxIsOpen() { return boxOpen; }

void webhost::NoteClientSize(int32_t width, int32_t height) {
  clientWidth = std::max(width, 0);
  clientHeight = std::max(height, 0);
}

ClientSize WindowClientSize() { return {clientWidth.load(), clientHeight.load()}; }

WindowRect WindowOuterRect() {
  std::lock_guard<std::mutex> guard(placementLock);
  return asked;
}

void WindowMoveTo(int32_t left, int32_t top) {
  std::lock_guard<std::mutex> guard(placementLock);
  asked = {left, top, left + (asked.right - asked.left), top + (asked.bottom - asked.top)};
}

void WindowSetOuterSize(int32_t width, int32_t height) {
  std::lock_guard<std::mutex> guard(placementLock);
  asked.right = asked.left + width;
  asked.bottom = asked.top + height;
}

bool WindowIsMaximised() { return false; }
bool WindowIsMinimised() { return false; }

void WindowEndRun(int32_t /*result*/) {
  if (!webhost::OnUiThread()) {
    webhost::Post(webhost::WebEndRun, 0, 0);
    return;
  }
  if (webhost::RunEnded()) return;
  // DLGPROC saves the settings on WM_DESTROY, the last message it gets.
  shell::DLGPROC(MainWindow, WM_DESTROY, 0, 0);
  webhost::SetDelivering(false);
  webhost::MarkRunEnded();
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.ended(0); });
}

void MessageBoxOk(const std::string& text) {
  // Only the program's thread runs a box; elsewhere the text goes to the
  // console rather than being lost.
  if (!webhost::OnUiThread()) {
    std::fprintf(stderr, "vennix: %s\n", text.c_str());
    return;
  }
  RunBox(BoxOk, text);
}

bool MessageBoxOkCancel(const std::string& text) {
  // A box that cannot be shown answers OK: going on is the safe default.
  if (!webhost::OnUiThread()) {
    std::fprintf(stderr, "vennix: %s\n", text.c_str());
    return true;
  }
  return RunBox(BoxOkCancel, text) == AnswerOk;
}

void ProcessTerminate(int32_t exitCode) {
  // The page hears of the exit through Module.onExit and offers a reload;
  // the loop stops at once, before the worker is gone.
  webhost::MarkRunEnded();
  _exit(exitCode & 0xFF);
}
