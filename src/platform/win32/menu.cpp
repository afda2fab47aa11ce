// The popup menu and the shortcut table on Windows.
#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/menu.h"
#include "platform/win32/host.h"
#include "platform/win32/text.h"

namespace {

// Builds one popup menu and one shortcut table, each held by a file-wide owner that destroys the
// old handle when replaced. Appending, changing state and tracking do nothing until MenuCreate has
// made a menu. The getters lend raw handles, which callers must not destroy.
struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct AcceleratorDeleter {
  void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};

std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter> popup;
std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDeleter> shortcuts;

void Append(MENUITEMINFOW& item) {
  if (!popup) return;
  // The count is one past the last position: with three items, the new one goes in at 3.
  InsertMenuItemW(popup.get(), static_cast<UINT>(GetMenuItemCount(popup.get())), TRUE, &item);
}

}  // namespace

void MenuCreate() { popup.reset(CreatePopupMenu()); }

void MenuAppendItem(uint16_t commandId, const std::string& text) {
  std::wstring wide = WideFromUtf8(text);
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE | MIIM_STRING;
  item.fType = MFT_STRING;
  item.fState = 0;
  item.wID = commandId;
  // Points into `wide`, which must live until Append returns.
  item.dwTypeData = wide.data();
  item.cch = static_cast<UINT>(wide.size());
  Append(item);
}

void MenuAppendSeparator() {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE;
  item.fType = MFT_SEPARATOR;
  item.wID = 0;
  Append(item);
}

void MenuSetState(uint16_t commandId, uint32_t state) {
  if (!popup) return;
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  // Replaces the whole state, so 0 also clears an earlier check mark.
  item.fState = state;
  SetMenuItemInfoW(popup.get(), commandId, FALSE, &item);
}

void MenuTrackAt(int32_t screenX, int32_t screenY) {
  if (!popup) return;
  // Without TPM_RETURNCMD the choice reaches the main window as WM_COMMAND.
  TrackPopupMenu(popup.get(), 0, screenX, screenY, 0, MainHwnd(), nullptr);
}

void AcceleratorsAttach(const Accelerator* entries, int count) {
  std::vector<ACCEL> table;
  for (int i = 0; i < count; ++i)
    table.push_back({entries[i].flags, entries[i].key, entries[i].command});
  // No entries, or a failed creation, leaves nullptr. Windows copies the entries, so the vector
  // may go.
  shortcuts.reset(table.empty() ? nullptr
                                : CreateAcceleratorTableW(table.data(), static_cast<int>(count)));
}

HMENU PopupMenuHandle() { return popup.get(); }

HACCEL AcceleratorTable() { return shortcuts.get(); }

void AcceleratorsDestroy() { shortcuts.reset(); }
