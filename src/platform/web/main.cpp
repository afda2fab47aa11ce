// The entry of the web page's program, on a worker of the page: prepares the
// surface, runs the start sequence of the game (Initialise, one Resize) and
// then the event loop until the run ends.
#include <emscripten/emscripten.h>

#include "core/solve.h"
#include "platform/messages.h"
#include "platform/web/host.h"
#include "platform/window.h"
#include "shell/puzzles.h"
#include "shell/start.h"

namespace {

// The page is the window; this only tags the messages.
int pageWindow = 0;

}  // namespace

int main() {
  webhost::MarkUiThread();
  MainWindow = &pageWindow;
  const int32_t width = MAIN_THREAD_EM_ASM_INT({ return VennixPage.clientWidth(); });
  const int32_t height = MAIN_THREAD_EM_ASM_INT({ return VennixPage.clientHeight(); });
  webhost::NoteClientSize(width, height);

  shell::PrepareBoardSurface(width, height);
  // An address that ends in "#" and a code opens that puzzle.
  shell::SetStartCode(webhost::AddressCode());
  shell::SendFirstEvents();
  webhost::StartTabStorage();
  webhost::SetDelivering(true);
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.started(); });
  webhost::Pump([] { return false; }, webhost::Modal::No);

  // A solve may still be running; it stops at its next step.
  EndSolve();
  AwaitSolveEnd();
  return 0;
}
