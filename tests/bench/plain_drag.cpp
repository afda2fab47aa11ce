// The yardstick of the pointer measurement: the least a GTK 3 program does to
// follow a drag, a white 800 x 800 drawing area at the game's place with one
// black disc of a circle's size where the pointer drags it, only the disc's
// old and new squares asked to be drawn again.
#include <gtk/gtk.h>

namespace {

constexpr int Radius = 20;
double discX = 400, discY = 400;

void AskSquare(GtkWidget* area) {
  gtk_widget_queue_draw_area(area, static_cast<int>(discX) - Radius - 1,
                             static_cast<int>(discY) - Radius - 1, 2 * Radius + 3, 2 * Radius + 3);
}

gboolean OnMotion(GtkWidget* area, GdkEventMotion* event, gpointer) {
  if (!(event->state & GDK_BUTTON1_MASK)) return FALSE;
  AskSquare(area);
  discX = event->x;
  discY = event->y;
  AskSquare(area);
  return FALSE;
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_arc(cr, discX, discY, Radius, 0, 2 * G_PI);
  cairo_fill(cr);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "plain drag");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 800);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_add_events(area,
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
  g_signal_connect(area, "draw", G_CALLBACK(OnDraw), nullptr);
  gtk_container_add(GTK_CONTAINER(window), area);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
