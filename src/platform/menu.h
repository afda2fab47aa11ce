// The popup menu and the shortcut table of the main window.
#pragma once

#include <cstdint>
#include <string>

// Creates PopupMenu, empty. Caller: CREATECO, once.
void MenuCreate();

// Appends a command item (enabled, unchecked) with its text and command id.
void MenuAppendItem(uint16_t commandId, const std::string& text);

// Appends a separator.
void MenuAppendSeparator();

// Sets the whole state of the item with this command id: MFS_CHECKED (8) or 0.
// Never sends a command.
void MenuSetState(uint16_t commandId, uint32_t state);

// Shows PopupMenu at a screen point and returns when it closes; a chosen item
// follows as WM_COMMAND with its id. Caller: the context-menu request.
void MenuTrackAt(int32_t screenX, int32_t screenY);

// One shortcut: flags (FVIRTKEY | FCONTROL), virtual-key code, command id.
struct Accelerator {
  uint8_t flags = 0;
  uint16_t key = 0;
  uint16_t command = 0;
};

// Builds the shortcut table from `count` entries and attaches it to MainWindow,
// replacing any table attached before. Caller: BUILDACC, once.
void AcceleratorsAttach(const Accelerator* entries, int count);
