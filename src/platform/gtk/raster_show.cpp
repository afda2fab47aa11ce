// Putting the finished buffer on the screen. The picture is only ever copied
// from the buffer, on the user-interface thread, in the drawing area's draw
// event; another thread asks for that through the main loop and goes on.
//
// On a high-density screen only what changed since the last picture asked
// for is sent to the screen: the buffer is compared with a copy of that
// picture in bands of rows, and each band's changed columns are invalidated.
// A drag step changes a small part of the board, and there sending the whole
// buffer (four device pixels to each board pixel) to the X server at every
// step costs more than the comparison. At one device pixel a board pixel the
// comparison costs more than it saves, and the whole board is sent.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "core/lock.h"
#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/raster.h"

namespace {

// One repaint request from other threads at a time is enough: the repaint
// copies whatever the buffer holds by then.
std::atomic<bool> repaintAsked{false};

// The picture last asked for, as the buffer held it.
struct Shown {
  std::vector<unsigned char> bytes;
  int width = 0, height = 0, stride = 0, scale = 0;
} shown;

constexpr int BandRows = 16;  // device rows compared as one band

// First and last differing pixel of a row of n pixels, or false.
bool Changed(const uint32_t* now, const uint32_t* before, int n, int& first, int& last) {
  if (std::memcmp(now, before, static_cast<size_t>(n) * sizeof(uint32_t)) == 0) return false;
  first = 0;
  while (now[first] == before[first]) ++first;
  last = n - 1;
  while (now[last] == before[last]) --last;
  return true;
}

// The board pixels that differ from the picture last asked for, which
// becomes the buffer's; everything when the buffer was made anew since.
cairo_region_t* Damage() {
  cairo_surface_t* buffer = RasterBuffer();
  cairo_surface_flush(buffer);
  const unsigned char* data = cairo_image_surface_get_data(buffer);
  const int width = cairo_image_surface_get_width(buffer);
  const int height = cairo_image_surface_get_height(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  const int scale = RasterScale();
  const size_t size = static_cast<size_t>(stride) * height;
  if (shown.width != width || shown.height != height || shown.stride != stride ||
      shown.scale != scale || shown.bytes.size() != size) {
    shown.bytes.assign(data, data + size);
    shown.width = width, shown.height = height, shown.stride = stride, shown.scale = scale;
    const cairo_rectangle_int_t all{0, 0, RasterWidth(), RasterHeight()};
    return cairo_region_create_rectangle(&all);
  }
  cairo_region_t* region = cairo_region_create();
  for (int top = 0; top < height; top += BandRows) {
    const int bottom = std::min(height, top + BandRows);
    int left = width, right = -1;
    for (int y = top; y < bottom; ++y) {
      const auto offset = static_cast<size_t>(y) * stride;
      int first = 0, last = 0;
      if (!Changed(reinterpret_cast<const uint32_t*>(data + offset),
                   reinterpret_cast<const uint32_t*>(shown.bytes.data() + offset), width, first,
                   last))
        continue;
      std::memcpy(shown.bytes.data() + offset + first * sizeof(uint32_t),
                  data + offset + first * sizeof(uint32_t),
                  static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
      left = std::min(left, first), right = std::max(right, last);
    }
    if (right < left) continue;
    // In board pixels, widened to whole ones.
    const cairo_rectangle_int_t band{left / scale, top / scale, right / scale - left / scale + 1,
                                     (bottom + scale - 1) / scale - top / scale};
    cairo_region_union_rectangle(region, &band);
  }
  return region;
}

void Repaint() {
  GtkWidget* board = gtkhost::Board();
  if (!board) return;
  GameGuard guard(GameLock());
  if (RasterScale() == 1) {
    shown = Shown{};
    gtk_widget_queue_draw(board);
    return;
  }
  cairo_region_t* damage = Damage();
  if (!cairo_region_is_empty(damage)) gtk_widget_queue_draw_region(board, damage);
  cairo_region_destroy(damage);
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
