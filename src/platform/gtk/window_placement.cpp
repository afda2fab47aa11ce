// Size and place of the main window. "Outer" means the frame included, as the
// Windows program means it: on X11 the window manager's frame extents are
// added to the client area (0 without a window manager, and before the window
// is first mapped). Sizes and places are logical pixels, whatever the
// device's scale, and are kept to what the window system can show
// (window_limits.h). The client size is kept for other threads, which may not
// ask GTK themselves.
#include <gdk/gdkx.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gtk/host.h"
#include "platform/gtk/window_limits.h"
#include "platform/window.h"

namespace gtkhost {
namespace {

struct Geometry {
  ClientSize client{800, 800};
  bool maximised = false;
  bool minimised = false;
};

std::mutex geometryLock;
Geometry geometry;  // guarded by geometryLock

// An outer size asked for while the window was hidden, when its frame could
// not be known yet; user-interface thread only.
std::optional<ClientSize> pendingOuter;
bool pendingExpiry = false;

// Where the window was last asked to go. A Wayland compositor neither takes a
// position from the program nor tells it one; there the asked-for place is
// what the program reports, so the stored placement survives the run.
int32_t askedLeft = 0;
int32_t askedTop = 0;
bool asked = false;

bool PlacesItself() { return GDK_IS_X11_DISPLAY(gdk_display_get_default()); }

// How long after the first map a window manager may take to put its frame
// around the window before a pending outer size is given up.
constexpr guint PendingLifetimeMs = 2000;

GtkWindow* TopWindow() { return Toplevel() ? GTK_WINDOW(Toplevel()) : nullptr; }

bool Mapped() { return Toplevel() && gtk_widget_get_mapped(Toplevel()); }

int32_t Scale() { return Toplevel() ? gtk_widget_get_scale_factor(Toplevel()) : 1; }

// The bounding box of all monitors, in logical pixels.
Extent ScreenExtent() {
  GdkDisplay* display = gdk_display_get_default();
  const int count = display ? gdk_display_get_n_monitors(display) : 0;
  GdkRectangle all{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    if (i == 0)
      all = area;
    else
      gdk_rectangle_union(&all, &area, &all);
  }
  return {all.width, all.height};
}

std::vector<Monitor> Monitors() {
  GdkDisplay* display = gdk_display_get_default();
  const int count = display ? gdk_display_get_n_monitors(display) : 0;
  std::vector<Monitor> monitors;
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area, work;
    gdk_monitor_get_geometry(monitor, &area);
    gdk_monitor_get_workarea(monitor, &work);
    monitors.push_back(
        {{area.x, area.y, area.width, area.height}, {work.x, work.y, work.width, work.height}});
  }
  return monitors;
}

Surroundings Around(const Frame& frame) {
  return {Scale(), {frame.left + frame.right, frame.top + frame.bottom}, ScreenExtent()};
}

}  // namespace

void NoteClientSize(int32_t width, int32_t height) {
  std::lock_guard<std::mutex> guard(geometryLock);
  geometry.client = {width, height};
}

void NoteWindowState(bool maximised, bool minimised) {
  std::lock_guard<std::mutex> guard(geometryLock);
  geometry.maximised = maximised;
  geometry.minimised = minimised;
}

Frame FrameExtents() {
  if (!Mapped()) return {};
  GdkWindow* window = gtk_widget_get_window(Toplevel());
  GdkRectangle outer;
  gdk_window_get_frame_extents(window, &outer);
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  const int width = gdk_window_get_width(window);
  const int height = gdk_window_get_height(window);
  return {std::max(0, x - outer.x), std::max(0, y - outer.y),
          std::max(0, outer.x + outer.width - x - width),
          std::max(0, outer.y + outer.height - y - height)};
}

void ApplyPendingPlacement() {
  if (!pendingOuter || !Mapped()) return;
  if (!pendingExpiry) {
    pendingExpiry = true;
    g_timeout_add(
        PendingLifetimeMs,
        [](gpointer) -> gboolean {
          pendingOuter.reset();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  }
  const Frame frame = FrameExtents();
  const Extent client = ClientForOuter(pendingOuter->width, pendingOuter->height, Around(frame));
  int currentWidth = 0, currentHeight = 0;
  gtk_window_get_size(TopWindow(), &currentWidth, &currentHeight);
  if (currentWidth != client.width || currentHeight != client.height)
    gtk_window_resize(TopWindow(), client.width, client.height);
  if (frame.left || frame.top || frame.right || frame.bottom) pendingOuter.reset();
}

}  // namespace gtkhost

ClientSize WindowClientSize() {
  std::lock_guard<std::mutex> guard(gtkhost::geometryLock);
  if (gtkhost::geometry.minimised) return {0, 0};
  return gtkhost::geometry.client;
}

WindowRect WindowOuterRect() {
  GtkWindow* window = gtkhost::OnUiThread() ? gtkhost::TopWindow() : nullptr;
  if (!window) return {};
  if (gtkhost::Mapped()) {
    GdkRectangle outer;
    gdk_window_get_frame_extents(gtk_widget_get_window(gtkhost::Toplevel()), &outer);
    if (!gtkhost::PlacesItself() && gtkhost::asked) {
      outer.x = gtkhost::askedLeft;
      outer.y = gtkhost::askedTop;
    }
    return {outer.x, outer.y, outer.x + outer.width, outer.y + outer.height};
  }
  // Hidden: where it is asked to appear, with the size it will have.
  int x = 0, y = 0;
  gtk_window_get_position(window, &x, &y);
  if (!gtkhost::PlacesItself() && gtkhost::asked) {
    x = gtkhost::askedLeft;
    y = gtkhost::askedTop;
  }
  const ClientSize client = WindowClientSize();
  return {x, y, x + client.width, y + client.height};
}

void WindowMoveTo(int32_t left, int32_t top) {
  if (!gtkhost::OnUiThread()) return;
  GtkWindow* window = gtkhost::TopWindow();
  if (!window) return;
  // A place beyond what X can carry would wrap around and come back with the
  // other sign; the nearest place it can carry keeps the side of the screen.
  const int32_t scale = gtkhost::Scale();
  left = gtkhost::WindowCoordinate(left, scale);
  top = gtkhost::WindowCoordinate(top, scale);
  gtkhost::askedLeft = left;
  gtkhost::askedTop = top;
  gtkhost::asked = true;
  gtk_window_move(window, left, top);
}

void WindowSetOuterSize(int32_t width, int32_t height) {
  if (!gtkhost::OnUiThread()) return;
  GtkWindow* window = gtkhost::TopWindow();
  if (!window) return;
  const gtkhost::Frame frame = gtkhost::FrameExtents();
  const gtkhost::Extent client = gtkhost::ClientForOuter(width, height, gtkhost::Around(frame));
  const WindowRect before = WindowOuterRect();
  gtk_window_resize(window, client.width, client.height);
  if (!gtkhost::Mapped()) {
    // As on Windows, the client size reads the new value at once; the size
    // event follows when the window is shown.
    gtkhost::NoteClientSize(client.width, client.height);
    gtkhost::pendingOuter = ClientSize{width, height};
  }
  // The settings place the window first and size it next: with its size
  // known, a window that would lie wholly off every monitor is brought onto
  // the nearest one.
  const gtkhost::Place place =
      gtkhost::PlaceOnAMonitor({before.left, before.top, client.width + frame.left + frame.right,
                                client.height + frame.top + frame.bottom},
                               gtkhost::Monitors());
  if (place.left != before.left || place.top != before.top) WindowMoveTo(place.left, place.top);
}

bool WindowIsMaximised() {
  std::lock_guard<std::mutex> guard(gtkhost::geometryLock);
  return gtkhost::geometry.maximised;
}

bool WindowIsMinimised() {
  std::lock_guard<std::mutex> guard(gtkhost::geometryLock);
  return gtkhost::geometry.minimised;
}
