// Putting the finished buffer on the screen. The picture is only ever copied
// from the buffer, on the user-interface thread, in the drawing area's draw
// event; another thread asks for that through the main loop and goes on.
#include <atomic>

#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/raster.h"

namespace {

// One repaint request from other threads at a time is enough: the repaint
// copies whatever the buffer holds by then.
std::atomic<bool> repaintAsked{false};

void Repaint() {
  if (GtkWidget* board = gtkhost::Board()) gtk_widget_queue_draw(board);
}

}  // namespace

void RasterShow() {
  if (gtkhost::OnUiThread()) {
    Repaint();
    return;
  }
  if (repaintAsked.exchange(true)) return;
  gtkhost::Post([] {
    repaintAsked = false;
    Repaint();
  });
}

namespace gtkhost {

void PaintBoard(cairo_t* cr) {
  cairo_set_source_surface(cr, RasterBuffer(), 0, 0);
  cairo_paint(cr);
}

void FlushScreen() {
  GtkWidget* top = Toplevel();
  GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
  if (!window || !gtk_widget_get_mapped(top)) return;
  // The one place that paints outside the main loop: GTK 3 keeps this call
  // for it, though it asks new code to wait for the frame clock instead.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(window, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gdk_display_flush(gdk_window_get_display(window));
}

}  // namespace gtkhost
