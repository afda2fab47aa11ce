// The entry of the Linux program: builds the hidden main window with its
// surface, runs the start sequence of the game (Initialise, one Resize), then
// shows the window and runs the main loop until the window is gone.
#include <cstdio>

#include "core/solve.h"
#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/puzzles.h"
#include "shell/start.h"

int main(int argc, char** argv) {
  // "vennix CODE" starts with the puzzle of that code.
  if (argc > 1) shell::SetStartCode(argv[1]);
  RasterPrepareFonts();
  // X11 lets a program place its own window (the settings keep the place);
  // where only Wayland is there, the window opens where the compositor
  // puts it.
  gdk_set_allowed_backends("x11,*");
  // The board is drawn in an image surface and nothing here uses OpenGL;
  // probing it as the display opens (loading the GL driver) costs more than
  // the rest of the start. A GDK_GL the player set is kept.
  g_setenv("GDK_GL", "disable", FALSE);
  // The desktop's launcher entry is org.vennix.Vennix.desktop; a window of
  // the same name (WM_CLASS on X11, the app id on Wayland) is matched to it.
  g_set_prgname("org.vennix.Vennix");
  g_set_application_name("Vennix");
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "vennix: cannot open the display\n");
    return 1;
  }
  gtkhost::MarkUiThread();
  gtkhost::CreateMainWindow(shell::FirstClientWidth, shell::FirstClientHeight);

  shell::PrepareBoardSurface(shell::FirstClientWidth, shell::FirstClientHeight);
  shell::SendFirstEvents();
  gtkhost::SetDelivering(true);
  if (GtkWidget* top = gtkhost::Toplevel()) {
    gtk_window_present(GTK_WINDOW(top));
    gtkhost::RunMainLoop();
  }

  // A solve may still be running; it stops at its next step.
  EndSolve();
  AwaitSolveEnd();
  return 0;
}
