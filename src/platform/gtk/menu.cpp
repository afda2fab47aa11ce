// The popup menu and the shortcut table of the main window. Items start as
// plain menu items; an item whose state is ever set becomes a check item in
// place, so only the switches and difficulties carry a check box. A check
// mark changes only through MenuSetState: a click shows the mark the game
// sets in answer, never one GTK toggled by itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/host.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace {

// A shortcut flag the game does not use but a table may carry.
constexpr uint8_t ShortcutAlt = 16;

struct WidgetFree {
  void operator()(GtkWidget* w) const {
    gtk_widget_destroy(w);
    g_object_unref(w);
  }
};

struct Item {
  uint16_t command = 0;
  std::string text;
  GtkWidget* widget = nullptr;  // owned by the menu
  bool check = false;
  uint32_t state = 0;
  gulong handler = 0;
};

std::unique_ptr<GtkWidget, WidgetFree> menu;
std::vector<Item> items;
std::vector<Accelerator> shortcuts;
GMainLoop* trackLoop = nullptr;

Item* Find(uint16_t command) {
  for (Item& item : items)
    if (item.command == command) return &item;
  return nullptr;
}

void ShowState(Item& item) {
  g_signal_handler_block(item.widget, item.handler);
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item.widget), (item.state & MFS_CHECKED) != 0);
  g_signal_handler_unblock(item.widget, item.handler);
}

void OnActivate(GtkMenuItem*, gpointer data) {
  const auto command = static_cast<uint16_t>(GPOINTER_TO_UINT(data));
  if (Item* item = Find(command); item && item->check) ShowState(*item);
  // As on Windows the command follows once the menu has closed and its
  // tracking has returned.
  gtkhost::Post([command] { gtkhost::Deliver(WM_COMMAND, command, 0); });
}

void Connect(Item& item) {
  item.handler = g_signal_connect(item.widget, "activate", G_CALLBACK(OnActivate),
                                  GUINT_TO_POINTER(item.command));
}

void OnDeactivate(GtkMenuShell*, gpointer) {
  if (trackLoop) g_main_loop_quit(trackLoop);
}

// Virtual-key code of a letter or digit key: its upper-case ASCII code. Keys
// of another layout count by the Latin letter of their place.
uint16_t VirtualKey(const GdkEventKey* key) {
  auto code = [](guint keyval) -> uint16_t {
    const guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
      return static_cast<uint16_t>(upper);
    return 0;
  };
  if (uint16_t vk = code(key->keyval)) return vk;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return 0;
  guint latin = 0;
  if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(display),
                                          key->hardware_keycode, static_cast<GdkModifierType>(0), 0,
                                          &latin, nullptr, nullptr, nullptr))
    return code(latin);
  return 0;
}

}  // namespace

void MenuCreate() {
  items.clear();
  menu.reset(gtk_menu_new());
  g_object_ref_sink(menu.get());
  g_signal_connect(menu.get(), "deactivate", G_CALLBACK(OnDeactivate), nullptr);
}

void MenuAppendItem(uint16_t commandId, const std::string& text) {
  if (!menu) return;
  Item item;
  item.command = commandId;
  item.text = text;
  item.widget = gtk_menu_item_new_with_label(text.c_str());
  Connect(item);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), item.widget);
  gtk_widget_show(item.widget);
  items.push_back(std::move(item));
}

void MenuAppendSeparator() {
  if (!menu) return;
  GtkWidget* separator = gtk_separator_menu_item_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), separator);
  gtk_widget_show(separator);
}

void MenuSetState(uint16_t commandId, uint32_t state) {
  Item* item = Find(commandId);
  if (!item) return;
  item->state = state;
  if (!item->check) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu.get()));
    const int position = g_list_index(children, item->widget);
    g_list_free(children);
    gtk_widget_destroy(item->widget);
    item->widget = gtk_check_menu_item_new_with_label(item->text.c_str());
    item->check = true;
    Connect(*item);
    gtk_menu_shell_insert(GTK_MENU_SHELL(menu.get()), item->widget, position);
    gtk_widget_show(item->widget);
  }
  ShowState(*item);
}

void MenuTrackAt(int32_t screenX, int32_t screenY) {
  GtkWidget* top = gtkhost::Toplevel();
  if (!menu || !top || !gtkhost::OnUiThread() || trackLoop) return;
  GdkWindow* window = gtk_widget_get_window(top);
  if (!window) return;
  int originX = 0, originY = 0;
  gdk_window_get_origin(window, &originX, &originY);
  GdkRectangle at{screenX - originX, screenY - originY, 1, 1};
  if (screenX == -1 && screenY == -1) {
    // From the keyboard: at the pointer when it is over the window, else at
    // the window's top-left corner.
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
    int x = 0, y = 0;
    gdk_window_get_device_position(window, pointer, &x, &y, nullptr);
    const bool inside =
        x >= 0 && y >= 0 && x < gdk_window_get_width(window) && y < gdk_window_get_height(window);
    at = inside ? GdkRectangle{x, y, 1, 1} : GdkRectangle{0, 0, 1, 1};
  }
  gtk_menu_popup_at_rect(GTK_MENU(menu.get()), window, &at, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
  // A menu that could not be shown (no grab) would never close the loop.
  if (!gtk_widget_get_visible(menu.get())) return;
  trackLoop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(trackLoop);
  g_main_loop_unref(trackLoop);
  trackLoop = nullptr;
}

void AcceleratorsAttach(const Accelerator* entries, int count) {
  shortcuts.assign(entries, entries + std::max(count, 0));
}

namespace gtkhost {

bool TranslateShortcut(const GdkEventKey* key) {
  if (shortcuts.empty()) return false;
  const uint16_t vk = VirtualKey(key);
  if (vk == 0) return false;
  uint8_t held = 0;
  if (key->state & GDK_SHIFT_MASK) held |= FSHIFT;
  if (key->state & GDK_CONTROL_MASK) held |= FCONTROL;
  if (key->state & GDK_MOD1_MASK) held |= ShortcutAlt;
  constexpr uint8_t modifierFlags = FSHIFT | FCONTROL | ShortcutAlt;
  for (const Accelerator& entry : shortcuts) {
    // The entry's modifiers must be held, and no other: Shift+Ctrl+N is not Ctrl+N.
    if ((entry.flags & FVIRTKEY) && entry.key == vk && (entry.flags & modifierFlags) == held) {
      Deliver(WM_COMMAND, (uintptr_t{1} << 16) | entry.command, 0);
      return true;
    }
  }
  return false;
}

}  // namespace gtkhost
