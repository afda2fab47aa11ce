// The end of the headless window's run, delivered to the event handler as
// WM_DESTROY, as the real window's destruction delivers it. Apart from the
// rest of the window, so that the tests of the core link without the shell.
#include <string>

#include "platform/headless/recorder.h"
#include "platform/messages.h"
#include "shell/events.h"

void WindowEndRun(int32_t result) {
  headless::NoteEndRun();
  headless::Record("EndRun " + std::to_string(result));
  shell::DLGPROC(MainWindow, WM_DESTROY, 0, 0);
}
