// Putting the finished buffer on the screen. The picture is only ever copied
// to the screen on the user-interface thread: in the drawing area's draw
// event, or at once where no window manager paces frames (PresentNow);
// another thread asks for that through the main loop and goes on.
// Only the board pixels the drawings changed since the last picture sent
// (the raster's damage) are invalidated, so a drag step sends the few it
// changed, not the whole board.
#include <atomic>

#include "core/lock.h"
#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/raster.h"

namespace {

// One repaint request from other threads at a time is enough: the repaint
// sends whatever the buffer holds by then.
std::atomic<bool> repaintAsked{false};

// Each rectangle invalidated is a request of its own to the X server; a
// damage of many (the pieces along moved lines) is sent as the part of it in
// each band of this many board rows, one rectangle a band.
constexpr int BandRows = 32;
constexpr int FewRectangles = 16;

cairo_region_t* InBands(const cairo_region_t* damage) {
  if (cairo_region_num_rectangles(damage) <= FewRectangles) return cairo_region_copy(damage);
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(damage, &extents);
  cairo_region_t* bands = cairo_region_create();
  for (int top = extents.y; top < extents.y + extents.height; top += BandRows) {
    const cairo_rectangle_int_t band{extents.x, top, extents.width, BandRows};
    cairo_region_t* part = cairo_region_copy(damage);
    cairo_region_intersect_rectangle(part, &band);
    if (!cairo_region_is_empty(part)) {
      cairo_rectangle_int_t r;
      cairo_region_get_extents(part, &r);
      cairo_region_union_rectangle(bands, &r);
    }
    cairo_region_destroy(part);
  }
  return bands;
}

void Repaint() {
  GameGuard guard(GameLock());
  // Put on the window straight from where they were made, the changed
  // pixels reach the screen before the buffer takes its copy of them.
  RasterSettleForScreen(
      gtkhost::ScreenCanvas(RasterWidth() * RasterScale(), RasterHeight() * RasterScale()));
  cairo_region_t* damage = RasterTakeDamage();
  GtkWidget* board = gtkhost::Board();
  if (damage && board && !cairo_region_is_empty(damage)) {
    if (!gtkhost::PresentNow(damage, RasterScreenSource(damage))) {
      cairo_region_t* bands = InBands(damage);
      gtk_widget_queue_draw_region(board, bands);
      cairo_region_destroy(bands);
    }
  }
  if (damage) cairo_region_destroy(damage);
  RasterSettle();
}

void AskRepaint() {
  if (repaintAsked.exchange(true)) return;
  gtkhost::Post([] {
    repaintAsked = false;
    Repaint();
  });
}

}  // namespace

void RasterShow() {
  // The picture is made here, on the thread that drew it, under its lock.
  if (gtkhost::OnUiThread()) {
    Repaint();
    return;
  }
  RasterSettle();
  AskRepaint();
}

namespace gtkhost {

void PaintBoard(cairo_t* cr) {
  cairo_set_source_surface(cr, RasterBuffer(), 0, 0);
  cairo_paint(cr);
  // Drawn without a show since: those pixels go with the next repaint.
  cairo_region_t* damage = RasterTakeDamage();
  if (!damage) return;
  gtkhost::Post([damage] {
    GtkWidget* board = gtkhost::Board();
    if (board && !cairo_region_is_empty(damage)) gtk_widget_queue_draw_region(board, damage);
    cairo_region_destroy(damage);
  });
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
