// The popup menu and the shortcut table, kept by the page: the items and
// their check marks go to the page as they are made, the menu opens in the
// page at the pointer, and the program's loop runs (ticking the timers)
// until the page reports it closed; a chosen item follows as WM_COMMAND. The
// page matches key presses against the shortcut table itself, because only
// it can keep a key from the browser (Ctrl+S would save the page).
#include <emscripten/emscripten.h>

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/web/host.h"

void MenuCreate() {
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.menuCreate(); });
}

void MenuAppendItem(uint16_t commandId, const std::string& text) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.menuAppendItem($0, UTF8ToString($1));
        _free($1);
      },
      commandId, webhost::PageString(text));
}

void MenuAppendSeparator() {
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.menuAppendSeparator(); });
}

void MenuSetState(uint16_t commandId, uint32_t state) {
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.menuSetState($0, $1); }, commandId, state);
  // The board's two switches are no menu items: the page's toolbar shows
  // them.
  if (commandId == IDM_HIGHLIGHT || commandId == IDM_MARKS)
    webhost::ShowToggle(commandId, (state & MFS_CHECKED) != 0);
}

void MenuTrackAt(int32_t screenX, int32_t screenY) {
  if (!webhost::OnUiThread() || webhost::MenuIsOpen()) return;
  webhost::MarkMenuOpen();
  // The page is the screen: (-1, -1), the keyboard's request, opens it at
  // the pointer when it is over the page, else at the top-left corner.
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.menuShow($0, $1); }, screenX, screenY);
  webhost::Pump([] { return !webhost::MenuIsOpen(); }, webhost::Modal::Yes);
}

void AcceleratorsAttach(const Accelerator* entries, int count) {
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.shortcutsClear(); });
  for (int i = 0; i < count; ++i)
    MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.shortcutAdd($0, $1, $2); }, entries[i].flags,
                             entries[i].key, entries[i].command);
}
