// The headless main window: a client size and placement the test sets and
// message boxes answered from the script (the end of the run is in
// window_run.cpp).
#include "platform/headless/recorder.h"
#include "platform/messages.h"

namespace headless {
namespace {

// Plays the main window from a record of sizes and flags that tests set and the window queries
// answer from. Moving or resizing changes only the outer rectangle and logs the call; the client
// size stays as the test left it. Message boxes return at once, with OK or the next scripted
// answer.
struct WindowRecord {
  ClientSize client{800, 800};
  WindowRect outer{200, 200, 1000, 1000};
  bool maximised = false;
  bool minimised = false;
  int32_t endRuns = 0;
};

WindowRecord window;
// Only its address matters: it gives MainWindow a handle that isn't null.
int mainWindowTag = 0;

}  // namespace

void ResetWindow() { window = WindowRecord{}; }
void SetClientSize(int32_t width, int32_t height) { window.client = {width, height}; }
void SetOuterRect(WindowRect rect) { window.outer = rect; }
void SetMaximised(bool maximised) { window.maximised = maximised; }
void SetMinimised(bool minimised) { window.minimised = minimised; }
int32_t EndRunCount() { return window.endRuns; }
void NoteEndRun() { window.endRuns++; }

}  // namespace headless

WindowHandle MainWindow = &headless::mainWindowTag;

ClientSize WindowClientSize() { return headless::window.client; }

WindowRect WindowOuterRect() { return headless::window.outer; }

void WindowMoveTo(int32_t left, int32_t top) {
  WindowRect& r = headless::window.outer;
  // The size is kept: 200, 200, 1000, 1000 moved to 50, 60 becomes 50, 60, 850, 860. The new
  // rectangle is complete before it overwrites the old edges it is worked out from.
  r = {left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
  headless::Record("WindowMoveTo " + std::to_string(left) + " " + std::to_string(top));
}

void WindowSetOuterSize(int32_t width, int32_t height) {
  WindowRect& r = headless::window.outer;
  r.right = r.left + width;
  r.bottom = r.top + height;
  headless::Record("WindowSetOuterSize " + std::to_string(width) + " " + std::to_string(height));
}

bool WindowIsMaximised() { return headless::window.maximised; }
bool WindowIsMinimised() { return headless::window.minimised; }

void MessageBoxOk(const std::string& text) { headless::Record("MessageBoxOk " + text); }

bool MessageBoxOkCancel(const std::string& text) {
  // Logged before the guard below, as Record takes the same lock, which can't be taken twice by
  // one thread.
  headless::Record("MessageBoxOkCancel " + text);
  headless::Recorder& r = headless::TheRecorder();
  std::lock_guard<std::mutex> guard(r.logLock);
  if (r.okCancelAnswers.empty()) return true;
  bool ok = r.okCancelAnswers.front();
  r.okCancelAnswers.pop_front();
  return ok;
}

void ProcessTerminate(int32_t exitCode) {
  // Logged first, since the throw leaves the function without returning to the caller.
  headless::Record("Terminate " + std::to_string(exitCode));
  throw headless::Terminated{exitCode};
}
