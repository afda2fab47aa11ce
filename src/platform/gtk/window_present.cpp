// Putting changed board pixels straight onto the main window where no window
// manager paces its frames (see window_frame_sync.cpp). GTK paints only in
// the frames of its frame clock, and holds a frame asked for within a refresh
// interval of the last one until that interval ends; it also hands pointer
// moves to the program only at the start of a frame. So a pointer move that
// came just after a clock tick's picture waited up to 16 ms to be seen at
// all. With nothing to pace against, the pixels a picture changed go to the
// X window at once, taken from where they were made, and no frame is asked
// for. A repaint is made on a picture in memory shared with the X server
// (ScreenCanvas) where the server offers one, so the server copies its
// pixels straight from there.
// Where a window manager answers drawn frames, GTK's frames stay as they are.
// GTK still paints the whole board in its draw event whenever the window is
// exposed.
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include "platform/gtk/host.h"

namespace gtkhost {
namespace {

// The main window's X window as a cairo surface, made at the first picture
// put there, and the canvas of the pictures put there; let go before the
// window goes.
struct WindowSurface {
  cairo_surface_t* surface = nullptr;
  Window xid = 0;
  cairo_surface_t* canvas = nullptr;
} onWindow;

void LetGoCanvas() {
  if (onWindow.canvas) cairo_surface_destroy(onWindow.canvas);
  onWindow.canvas = nullptr;
}

void LetGo() {
  LetGoCanvas();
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

// The main window where pictures go straight onto it just now, else null.
GdkWindow* PresentWindow() {
  GtkWidget* top = Toplevel();
  GtkWidget* board = Board();
  if (FrameSynced() || !top || !board || !gtk_widget_get_mapped(board)) return nullptr;
  GdkWindow* window = gtk_widget_get_window(top);
  if (!window || !GDK_IS_X11_WINDOW(window) || !gdk_window_is_viewable(window)) return nullptr;
  return window;
}

}  // namespace

void ConnectPresent(GtkWidget* toplevel) {
  g_signal_connect(toplevel, "unrealize", G_CALLBACK(OnUnrealize), nullptr);
}

cairo_surface_t* ScreenCanvas(int32_t width, int32_t height) {
  GdkWindow* window = PresentWindow();
  cairo_surface_t* surface =
      window ? SurfaceOf(window, gtk_widget_get_scale_factor(Toplevel())) : nullptr;
  if (!surface) return nullptr;
  if (onWindow.canvas && (cairo_image_surface_get_width(onWindow.canvas) != width ||
                          cairo_image_surface_get_height(onWindow.canvas) != height))
    LetGoCanvas();
  if (!onWindow.canvas) {
    // An image surface in shared memory where the server has it; a plain
    // one where it has not, which works all the same.
    onWindow.canvas =
        cairo_surface_create_similar_image(surface, CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(onWindow.canvas) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(onWindow.canvas) != CAIRO_SURFACE_TYPE_IMAGE) {
      LetGoCanvas();
      return nullptr;
    }
  }
  return onWindow.canvas;
}

bool PresentNow(const cairo_region_t* damage, cairo_surface_t* source) {
  GdkWindow* window = PresentWindow();
  if (!window) return false;
  GtkWidget* top = Toplevel();
  GtkWidget* board = Board();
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
