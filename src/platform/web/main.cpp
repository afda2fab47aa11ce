// The entry of the web page's program, on a worker of the page: prepares the
// surface, runs the start sequence of the game (Initialise, one Resize) and
// then the event loop until the run ends.
#include <emscripten/emscripten.h>

#include <optional>

#include "core/solve.h"
#include "platform/messages.h"
#include "platform/web/host.h"
#include "platform/window.h"
#include "shell/events.h"
#include "shell/puzzles.h"
#include "view/surface.h"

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

  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(width, height);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);

  // An address that ends in "#" and a code opens that puzzle.
  shell::SetStartCode(webhost::AddressCode());
  shell::DLGPROC(MainWindow, WM_INITDIALOG, 0, 0);
  const ClientSize size = WindowClientSize();
  shell::DLGPROC(
      MainWindow, WM_SIZE, SIZE_RESTORED,
      PackMousePoint(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height)));
  webhost::SetDelivering(true);
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.started(); });
  webhost::Pump([] { return false; }, webhost::Modal::No);

  // A solve may still be running; it stops at its next step.
  EndSolve();
  AwaitSolveEnd();
  return 0;
}
