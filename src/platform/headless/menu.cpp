// The headless popup menu and shortcut table: kept as built, for the tests.
#include "platform/menu.h"
#include "platform/headless/recorder.h"

namespace headless {
namespace {

// Holds the popup menu and the shortcut table as plain lists, filled by the platform calls and
// copied out to the tests. Creating the menu empties it and items then append in order, while
// attaching shortcuts replaces the whole table.
std::vector<MenuEntry> menu;
std::vector<Accelerator> accelerators;

}  // namespace

void ResetMenu() {
  menu.clear();
  accelerators.clear();
}

std::vector<MenuEntry> Menu() { return menu; }
std::vector<Accelerator> Accelerators() { return accelerators; }

}  // namespace headless

void MenuCreate() {
  headless::menu.clear();
  headless::Record("MenuCreate");
}

void MenuAppendItem(uint16_t commandId, const std::string& text) {
  headless::menu.push_back({false, commandId, text, 0});
}

void MenuAppendSeparator() { headless::menu.push_back({true, 0, "", 0}); }

void MenuSetState(uint16_t commandId, uint32_t state) {
  // Separators hold command 0, so they are passed over even for id 0. An unknown id changes
  // nothing.
  for (headless::MenuEntry& e : headless::menu)
    if (!e.separator && e.command == commandId) e.state = state;
}

void MenuTrackAt(int32_t screenX, int32_t screenY) {
  headless::Record("MenuTrackAt " + std::to_string(screenX) + " " + std::to_string(screenY));
}

void AcceleratorsAttach(const Accelerator* entries, int count) {
  headless::accelerators.assign(entries, entries + count);
}
