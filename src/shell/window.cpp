// The two text fonts and RESIZEWI, which keeps the drawing surface exactly as
// large as the main window's client area.
#include "shell/window.h"

#include <algorithm>

#include "core/lock.h"
#include "platform/window.h"
#include "view/board.h"
#include "view/surface.h"

const Font SmallTextFont{"Tahoma", 12, 700};
const Font LargeTextFont{"Tahoma", 20, 700};

void RESIZEWI() {
  // The new buffer and its first picture as one step: a solve worker must not
  // show the empty buffer in between.
  GameGuard guard(GameLock());
  const ClientSize client = WindowClientSize();
  // A minimised window has an empty client area; the surface keeps one pixel.
  SurfaceResize(std::max(client.width, 1), std::max(client.height, 1));
  DRAWGAME();
}
