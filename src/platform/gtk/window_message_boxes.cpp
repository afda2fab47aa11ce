// Modal message boxes over the main window. gtk_dialog_run runs a nested main
// loop, so the game's timer keeps ticking while a box is open, as it does on
// Windows.
#include <cstdio>

#include "platform/gtk/host.h"
#include "platform/window.h"

namespace {

int openBoxes = 0;

// The game gives its boxes no caption; this one is fixed.
constexpr const char* BoxTitle = "Vennix";

// GTK 3 message boxes show no icon of their own; the warning icon is put
// beside the text, where a message box carries it.
void AddWarningIcon(GtkWidget* dialog) {
  GtkWidget* text = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(text);
  if (!GTK_IS_BOX(row)) return;
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(icon, GTK_ALIGN_START);
  gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), icon, 0);
  gtk_widget_show(icon);
}

int RunBox(GtkMessageType type, GtkButtonsType buttons, const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  GtkWindow* parent = gtkhost::Toplevel() ? GTK_WINDOW(gtkhost::Toplevel()) : nullptr;
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
      buttons, "%s", valid);
  g_free(valid);
  if (type == GTK_MESSAGE_WARNING) AddWarningIcon(dialog);
  gtk_window_set_title(GTK_WINDOW(dialog), BoxTitle);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_window_present(GTK_WINDOW(dialog));
  ++openBoxes;
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  --openBoxes;
  gtk_widget_destroy(dialog);
  return response;
}

}  // namespace

bool gtkhost::MessageBoxOpen() { return openBoxes > 0; }

void MessageBoxOk(const std::string& text) {
  // Only the user-interface thread may open a window; elsewhere the text goes
  // to the terminal rather than being lost.
  if (!gtkhost::OnUiThread()) {
    std::fprintf(stderr, "vennix: %s\n", text.c_str());
    return;
  }
  RunBox(GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, text);
}

bool MessageBoxOkCancel(const std::string& text) {
  // A box that cannot be shown answers OK: going on is the safe default.
  // Waiting here for the user-interface thread could deadlock a caller that
  // holds the game lock.
  if (!gtkhost::OnUiThread()) {
    std::fprintf(stderr, "vennix: %s\n", text.c_str());
    return true;
  }
  // Closing the box (Escape, the close button) counts as Cancel, as on Windows.
  return RunBox(GTK_MESSAGE_WARNING, GTK_BUTTONS_OK_CANCEL, text) == GTK_RESPONSE_OK;
}
