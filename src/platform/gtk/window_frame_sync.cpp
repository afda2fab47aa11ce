// Frame synchronisation of the main window with the window manager. GTK ends
// every frame by asking whether the window manager answers drawn frames; with
// no window manager (a bare X server, as in a kiosk or a test display) it asks
// the X server again each time, a round trip per frame while a circle is
// dragged. Synchronisation is kept where a window manager can answer and left
// off where none can, which changes nothing but that round trip.
#include <gdk/gdkx.h>

#include "platform/gtk/host.h"

namespace gtkhost {
namespace {

bool frameSynced = true;

void ChooseFrameSync(GdkScreen* screen, gpointer data) {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(data));
  if (!window || !GDK_IS_X11_WINDOW(window)) return;
  const bool answered = gdk_x11_screen_supports_net_wm_hint(
      screen, gdk_atom_intern_static_string("_NET_WM_FRAME_DRAWN"));
  gdk_x11_window_set_frame_sync_enabled(window, answered);
  frameSynced = answered;
}

void OnRealize(GtkWidget* toplevel, gpointer) {
  GdkScreen* screen = gtk_widget_get_screen(toplevel);
  if (!GDK_IS_X11_SCREEN(screen)) return;
  ChooseFrameSync(screen, toplevel);
  g_signal_connect_object(screen, "window-manager-changed", G_CALLBACK(ChooseFrameSync), toplevel,
                          GConnectFlags(0));
}

}  // namespace

bool FrameSynced() { return frameSynced; }

void ConnectFrameSync(GtkWidget* toplevel) {
  g_signal_connect(toplevel, "realize", G_CALLBACK(OnRealize), nullptr);
}

}  // namespace gtkhost
