// The main window of the Linux program: a GTK top-level window whose only
// child is the drawing area of the board, the hand-over of work to the
// user-interface thread, and the end of the run.
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "core/lock.h"
#include "platform/gtk/host.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/resources.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/events.h"
#include "shell/window.h"

WindowHandle MainWindow = nullptr;

namespace gtkhost {
namespace {

GtkWidget* toplevel = nullptr;
GtkWidget* board = nullptr;
bool delivering = false;
std::thread::id uiThread;

struct PixbufFree {
  void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufFree>;

PixbufPtr Scaled(GdkPixbuf* source, int size) {
  return PixbufPtr(gdk_pixbuf_scale_simple(source, size, size, GDK_INTERP_BILINEAR));
}

// The icon from the embedded PNG at the sizes the window system asks for;
// without the asset the window has no icon.
void SetIcon(GtkWindow* window) {
  if (LogoPngSize == 0) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return;
  gboolean read = gdk_pixbuf_loader_write(loader, LogoPng, LogoPngSize, nullptr);
  gboolean closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* logo = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (logo) {
    PixbufPtr small = Scaled(logo, 16);
    PixbufPtr large = Scaled(logo, 32);
    GList* icons = nullptr;
    icons = g_list_append(icons, small.get());
    icons = g_list_append(icons, large.get());
    icons = g_list_append(icons, logo);
    gtk_window_set_icon_list(window, icons);
    g_list_free(icons);
  }
  g_object_unref(loader);
}

// Centres a client area of width x height on the work area of the primary
// monitor; the frame is not known before the window is shown and counts 0.
void Centre(GtkWindow* window, int32_t width, int32_t height) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle work;
  gdk_monitor_get_workarea(monitor, &work);
  int32_t x = std::max(0, (work.x + work.x + work.width - width) / 2);
  int32_t y = std::max(0, (work.y + work.y + work.height - height) / 2);
  gtk_window_move(window, x, y);
}

void OnDestroy(GtkWidget*, gpointer) {
  toplevel = nullptr;
  board = nullptr;
  MainWindow = nullptr;
}

}  // namespace

GtkWidget* Toplevel() { return toplevel; }
GtkWidget* Board() { return board; }

void CreateMainWindow(int32_t width, int32_t height) {
  toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(toplevel);
  gtk_window_set_title(window, WindowCaption);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_default_size(window, width, height);
  SetIcon(window);
  board = gtk_drawing_area_new();
  gtk_widget_set_can_focus(board, TRUE);
  gtk_container_add(GTK_CONTAINER(toplevel), board);
  gtk_widget_show(board);
  NoteClientSize(width, height);
  Centre(window, width, height);
  {
    // The board's buffer has the device's resolution from the start.
    GameGuard guard(GameLock());
    RasterSetScale(gtk_widget_get_scale_factor(toplevel));
  }
  g_signal_connect(toplevel, "destroy", G_CALLBACK(OnDestroy), nullptr);
  ConnectEvents(toplevel, board);
  ConnectFrameSync(toplevel);
  ConnectPresent(toplevel);
  MainWindow = toplevel;
}

namespace {
GMainLoop* runLoop = nullptr;
}  // namespace

void RunMainLoop() {
  if (!toplevel) return;
  runLoop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(runLoop);
  g_main_loop_unref(runLoop);
  runLoop = nullptr;
}

void EndMainLoop() {
  if (runLoop) g_main_loop_quit(runLoop);
}

void SetDelivering(bool on) { delivering = on; }

void Deliver(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!delivering || !toplevel) return;
  shell::DLGPROC(MainWindow, message, wParam, lParam);
}

void MarkUiThread() { uiThread = std::this_thread::get_id(); }
bool OnUiThread() { return std::this_thread::get_id() == uiThread; }

void Post(std::function<void()> work) {
  auto job = std::make_unique<std::function<void()>>(std::move(work));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(data));
        (*run)();
        return G_SOURCE_REMOVE;
      },
      job.release(), nullptr);
}

}  // namespace gtkhost

void WindowEndRun(int32_t /*result*/) {
  if (!gtkhost::OnUiThread()) {
    gtkhost::Post([] { WindowEndRun(0); });
    return;
  }
  if (!gtkhost::toplevel) return;
  // DLGPROC saves the placement on WM_DESTROY, so it comes while the window
  // is still on the screen; it is the last message the handler gets.
  gtkhost::Deliver(WM_DESTROY, 0, 0);
  gtkhost::delivering = false;
  gtkhost::TimersStopAll();
  gtk_widget_destroy(gtkhost::toplevel);
  gtkhost::EndMainLoop();
}

void ProcessTerminate(int32_t exitCode) { _exit(exitCode & 0xFF); }
