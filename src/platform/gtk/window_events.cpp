// Translates the main window's GTK events into the window messages DLGPROC
// takes (platform/messages.h), with the parameter packing of the Windows
// program: presses, moves and releases of the left button in client pixels,
// the right button and the Menu key as context-menu requests in screen
// pixels, size changes, F1, the keys of keyboard play (Enter and Escape
// among them), and the close button.
#include <cmath>

#include "core/lock.h"
#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/window_limits.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace gtkhost {
namespace {

constexpr uintptr_t SizeRestored = 0;
constexpr uintptr_t SizeMinimised = 1;
constexpr uintptr_t SizeMaximised = 2;

bool minimised = false;

// Client pixels of a pointer event, when it lies inside the client area.
// Outside it (the pointer grabbed by a held button) the Windows program gets
// no message, so neither does DLGPROC here.
bool ClientPoint(GtkWidget* widget, double x, double y, intptr_t& packed) {
  int32_t px = 0, py = 0;
  if (!ClientPixel(x, y, gtk_widget_get_allocated_width(widget),
                   gtk_widget_get_allocated_height(widget), px, py))
    return false;
  packed = PackMousePoint(static_cast<uint16_t>(px), static_cast<uint16_t>(py));
  return true;
}

uintptr_t ButtonState(guint state) { return (state & GDK_BUTTON1_MASK) ? MK_LBUTTON : 0; }

gboolean OnPress(GtkWidget* widget, GdkEventButton* event, gpointer) {
  // A double click arrives as two presses already; its extra event is dropped.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  intptr_t point = 0;
  if (ClientPoint(widget, event->x, event->y, point))
    Deliver(WM_LBUTTONDOWN, ButtonState(event->state) | MK_LBUTTON, point);
  return FALSE;
}

gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, gpointer) {
  intptr_t point = 0;
  if (!ClientPoint(widget, event->x, event->y, point)) return FALSE;
  if (event->button == GDK_BUTTON_PRIMARY) {
    Deliver(WM_LBUTTONUP, ButtonState(event->state) & ~uintptr_t{MK_LBUTTON}, point);
  } else if (event->button == GDK_BUTTON_SECONDARY) {
    // As on Windows, the menu request follows the release of the right button.
    Deliver(WM_CONTEXTMENU, 0,
            PackScreenPoint(static_cast<int32_t>(std::floor(event->x_root)),
                            static_cast<int32_t>(std::floor(event->y_root))));
  }
  return FALSE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer) {
  intptr_t point = 0;
  if (ClientPoint(widget, event->x, event->y, point))
    Deliver(WM_MOUSEMOVE, ButtonState(event->state), point);
  return FALSE;
}

// Virtual-key code of a key of keyboard play, or 0. Enter and Escape are
// among them: DLGPROC makes them the commands 1 and 2 while no circle is
// chosen, as the dialog manager of the Windows program does.
uint16_t PlayKeyCode(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
    case GDK_KEY_ISO_Left_Tab: return VK_TAB;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: return VK_RETURN;
    case GDK_KEY_Escape: return VK_ESCAPE;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return VK_SPACE;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return VK_LEFT;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return VK_UP;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return VK_RIGHT;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return VK_DOWN;
    default: break;
  }
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
    return static_cast<uint16_t>('0' + keyval - GDK_KEY_0);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
    return static_cast<uint16_t>('0' + keyval - GDK_KEY_KP_0);
  return 0;
}

gboolean OnKey(GtkWidget*, GdkEventKey* key, gpointer) {
  if (TranslateShortcut(key)) return TRUE;
  const guint modifiers = key->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK);
  // Keyboard play's keys alone or with Shift; Enter and Escape as they come.
  const uint16_t play = PlayKeyCode(key->keyval);
  if (play != 0 &&
      ((modifiers & ~guint{GDK_SHIFT_MASK}) == 0 || play == VK_RETURN || play == VK_ESCAPE)) {
    Deliver(WM_KEYDOWN, play, (modifiers & GDK_SHIFT_MASK) ? KEY_SHIFT_HELD : 0);
    return TRUE;
  }
  switch (key->keyval) {
    case GDK_KEY_F1: Deliver(WM_HELP, 0, 0); return TRUE;
    case GDK_KEY_Menu: Deliver(WM_CONTEXTMENU, 0, PackScreenPoint(-1, -1)); return TRUE;
    case GDK_KEY_F10:
      if (modifiers != GDK_SHIFT_MASK) return FALSE;
      Deliver(WM_CONTEXTMENU, 0, PackScreenPoint(-1, -1));
      return TRUE;
    default: return FALSE;
  }
}

void OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer) {
  const ClientSize before = WindowClientSize();
  NoteClientSize(allocation->width, allocation->height);
  if (minimised || (before.width == allocation->width && before.height == allocation->height))
    return;
  Deliver(WM_SIZE, WindowIsMaximised() ? SizeMaximised : SizeRestored,
          PackMousePoint(static_cast<uint16_t>(allocation->width),
                         static_cast<uint16_t>(allocation->height)));
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer) {
  const bool nowMinimised = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  const bool nowMaximised = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  NoteWindowState(nowMaximised, nowMinimised);
  if (nowMinimised != minimised) {
    minimised = nowMinimised;
    // A minimised window has an empty client area; restoring brings it back.
    const ClientSize size = WindowClientSize();
    Deliver(WM_SIZE, nowMinimised ? SizeMinimised : (nowMaximised ? SizeMaximised : SizeRestored),
            PackMousePoint(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height)));
  }
  return FALSE;
}

gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer) {
  ApplyPendingPlacement();
  return FALSE;
}

gboolean OnMap(GtkWidget*, GdkEvent*, gpointer) {
  ApplyPendingPlacement();
  return FALSE;
}

// The window went to a monitor of another scale: the buffer takes the new
// resolution, and a size message has the board drawn again at it.
void OnScaleFactor(GtkWidget* widget, GParamSpec*, gpointer) {
  {
    GameGuard guard(GameLock());
    if (RasterScale() == gtk_widget_get_scale_factor(widget)) return;
    RasterSetScale(gtk_widget_get_scale_factor(widget));
  }
  if (minimised) return;
  const ClientSize size = WindowClientSize();
  Deliver(WM_SIZE, WindowIsMaximised() ? SizeMaximised : SizeRestored,
          PackMousePoint(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height)));
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
  // The close button ends the run like Exit; the window is destroyed there.
  if (!MessageBoxOpen()) WindowEndRun(0);
  return TRUE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  GameGuard guard(GameLock());
  PaintBoard(cr);
  return TRUE;
}

}  // namespace

void ConnectEvents(GtkWidget* toplevel, GtkWidget* board) {
  gtk_widget_add_events(board,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(board, "button-press-event", G_CALLBACK(OnPress), nullptr);
  g_signal_connect(board, "button-release-event", G_CALLBACK(OnRelease), nullptr);
  g_signal_connect(board, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(board, "size-allocate", G_CALLBACK(OnSizeAllocate), nullptr);
  g_signal_connect(board, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(toplevel, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(toplevel, "window-state-event", G_CALLBACK(OnWindowState), nullptr);
  g_signal_connect(toplevel, "configure-event", G_CALLBACK(OnConfigure), nullptr);
  g_signal_connect(toplevel, "map-event", G_CALLBACK(OnMap), nullptr);
  g_signal_connect(toplevel, "delete-event", G_CALLBACK(OnDelete), nullptr);
  g_signal_connect(toplevel, "notify::scale-factor", G_CALLBACK(OnScaleFactor), nullptr);
}

}  // namespace gtkhost
