// The start of the program once its main window exists.
#include "shell/start.h"

#include <optional>
#include <string>

#include "core/actions.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/events.h"
#include "store/saved_game.h"
#include "view/board.h"
#include "view/colour.h"
#include "view/short_message.h"
#include "view/surface.h"

namespace shell {
namespace {

// Shared by PrepareBoardSurface and the actions handed to the core, so both attach the same
// control in the same buffered mode.
void AttachBoardSurface() { SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered); }

void ShowMessage(const std::string& text) { ShowShortMessage(text); }

}  // namespace

void HandCoreActions() {
  // Filled in locally and handed over in one call, so the core is never given a half-filled set.
  CoreActions actions;
  actions.drawGame = DRAWGAME;
  actions.saveGame = SAVEGAME;
  actions.attachSurface = AttachBoardSurface;
  actions.showShortMessage = ShowMessage;
  SetCoreActions(actions);
}

void PrepareBoardSurface(int32_t width, int32_t height) {
  HandCoreActions();
  AttachBoardSurface();
  // One missing dimension is enough to skip the sizing: 800 x 0 resizes nothing.
  if (width > 0 && height > 0) SurfaceResize(width, height);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
}

void SendFirstEvents() {
  DLGPROC(MainWindow, WM_INITDIALOG, 0, 0);
  // Read only after WM_INITDIALOG has returned, because the settings may have resized the window
  // by then.
  const ClientSize size = WindowClientSize();
  // Each dimension keeps its low 16 bits, so 65536 would arrive as 0.
  DLGPROC(MainWindow, WM_SIZE, SIZE_RESTORED,
          PackMousePoint(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height)));
}

}  // namespace shell
