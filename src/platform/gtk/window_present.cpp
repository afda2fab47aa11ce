// Putting changed board pixels straight onto the main window where no window
// manager paces its frames (see window_frame_sync.cpp). GTK paints only in
// the frames of its frame clock, and holds a frame asked for within a refresh
// interval of the last one until that interval ends; it also hands pointer
// moves to the program only at the start of a frame. So a pointer move that
// came just after a clock tick's picture waited up to 16 ms to be seen at
// all. With nothing to pace against, the pixels a picture changed go to the
// X window at once, uploaded from where they were made, and no frame is
// asked for.
// Where a window manager answers drawn frames, GTK's frames stay as they are.
// GTK still paints the whole board in its draw event whenever the window is
// exposed.
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include "platform/gtk/host.h"

namespace gtkhost {
namespace {

// The main window's X window as a cairo surface, made at the first picture
// put there and let go before the window goes.
struct WindowSurface {
  cairo_surface_t* surface = nullptr;
  Window xid = 0;
} onWindow;

void LetGo() {
  if (onWindow.surface) cairo_surface_destroy(onWindow.surface);
  onWindow = {};
}

void OnUnrealize(GtkWidget*, gpointer) { LetGo(); }

cairo_surface_t* SurfaceOf(GdkWindow* window, int scale) {
  const Window xid = gdk_x11_window_get_xid(window);
  const int width = gdk_window_get_width(window) * scale;
  const int height = gdk_window_get_height(window) * scale;
  if (onWindow.surface && onWindow.xid != xid) LetGo();
  if (!onWindow.surface) {
    cairo_surface_t* made = cairo_xlib_surface_create(
        gdk_x11_display_get_xdisplay(gdk_window_get_display(window)), xid,
        gdk_x11_visual_get_xvisual(gdk_window_get_visual(window)), width, height);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(made);
      return nullptr;
    }
    onWindow = {made, xid};
  } else if (cairo_xlib_surface_get_width(onWindow.surface) != width ||
             cairo_xlib_surface_get_height(onWindow.surface) != height) {
    cairo_xlib_surface_set_size(onWindow.surface, width, height);
  }
  // Board pixels, as the buffer's.
  cairo_surface_set_device_scale(onWindow.surface, scale, scale);
  return onWindow.surface;
}

}  // namespace

void ConnectPresent(GtkWidget* toplevel) {
  g_signal_connect(toplevel, "unrealize", G_CALLBACK(OnUnrealize), nullptr);
}

bool PresentNow(const cairo_region_t* damage, cairo_surface_t* source) {
  GtkWidget* top = Toplevel();
  GtkWidget* board = Board();
  if (FrameSynced() || !top || !board || !gtk_widget_get_mapped(board)) return false;
  GdkWindow* window = gtk_widget_get_window(top);
  if (!window || !GDK_IS_X11_WINDOW(window) || !gdk_window_is_viewable(window)) return false;
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(board, top, 0, 0, &x, &y)) return false;
  cairo_surface_t* surface = SurfaceOf(window, gtk_widget_get_scale_factor(top));
  if (!surface) return false;
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(board),
                  gtk_widget_get_allocated_height(board));
  cairo_clip(cr);
  gdk_cairo_region(cr, damage);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  gdk_display_flush(gdk_window_get_display(window));
  return true;
}

}  // namespace gtkhost
