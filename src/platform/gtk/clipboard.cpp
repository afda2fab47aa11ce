// The clipboard of the Linux program: GTK's CLIPBOARD selection, the one
// Ctrl+C and Ctrl+V use in other programs of the desktop.
#include <gtk/gtk.h>

#include "platform/clipboard.h"

void ClipboardSetText(const std::string& text) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.c_str(), static_cast<gint>(text.size()));
  // A clipboard manager, where the desktop runs one, keeps it after the end.
  gtk_clipboard_store(clipboard);
}

std::optional<std::string> ClipboardGetText() {
  // Waits (in a loop of its own, a second or so at most) for the owner.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (text == nullptr) return std::nullopt;
  std::string copy(text);
  g_free(text);
  return copy;
}

// The desktop program has no address to keep up to date.
void PuzzleAddressSet(const std::string& /*code*/) {}
