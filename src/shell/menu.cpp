// The popup menu (CREATECO), its check marks (SETMENUS) and the four Ctrl
// shortcuts (BUILDACC). The commands themselves are carried out by DLGPROC.
#include "shell/menu.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "core/difficulty.h"
#include "core/state.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace {

struct MenuEntry {
  uint16_t command;  // 0: a separator
  const char* text;
};

constexpr uint16_t Separator = 0;

// Top to bottom. The texts carry no shortcut hints and no mnemonics.
constexpr MenuEntry PopupEntries[] = {
    {IDM_NEWGAME, "New Game"},
    {Separator, ""},
    {IDM_EASY, "Easy"},
    {IDM_MEDIUM, "Medium"},
    {IDM_HARD, "Hard"},
    {Separator, ""},
    {IDM_SOLVE, "Solve"},
    {Separator, ""},
    {IDM_STATS, "Show Stats"},
    {IDM_TIME, "Show Time"},
    {IDM_CNUMBERS, "Show Circle Numbers"},
    {IDM_LNUMBERS, "Show Line Numbers"},
    {IDM_CROSSLIST, "Show CrossOver List"},
    {IDM_SMALLFONT, "Small Font"},
    {IDM_CELEBRATE, "Celebrate"},
    {IDM_QUICKSOLVE, "Quick Solve"},
    {IDM_HIDECIRCLES, "Hide Circles"},
    {IDM_AUTOSAVE, "AutoSave Game"},
    {IDM_PAUSE, "Pre-Scramble Pause"},
    {Separator, ""},
    {IDM_SAVEGAME, "Save Game"},
    {IDM_RESTOREGAME, "Restore Game"},
    {Separator, ""},
    {IDM_SHOWRECORDS, "Show Records"},
    {IDM_RESETRECORDS, "Reset Records"},
    {Separator, ""},
    {IDM_EXIT, "Exit"},
};

constexpr uint8_t PlainKey = static_cast<uint8_t>(FVIRTKEY);
constexpr uint8_t CtrlKey = static_cast<uint8_t>(FVIRTKEY | FCONTROL);
constexpr uint8_t CtrlShiftKey = static_cast<uint8_t>(FVIRTKEY | FSHIFT | FCONTROL);

// Virtual-key codes of letters are their upper-case character codes.
constexpr Accelerator Shortcuts[] = {
    {CtrlKey, 'N', IDM_NEWGAME},
    {CtrlKey, 'H', IDM_HIDECIRCLES},
    {CtrlKey, 'L', IDM_CROSSLIST},
    {CtrlKey, 'S', IDM_SOLVE},
    // Beyond the four of the menu: undo, and redo on both usual keys.
    {CtrlKey, 'Z', IDM_UNDO},
    {CtrlKey, 'Y', IDM_REDO},
    {CtrlShiftKey, 'Z', IDM_REDO},
    // The puzzle's own keys: its code to and from the clipboard, and plain
    // letters for restart, the daily puzzle and fit.
    {CtrlKey, 'C', IDM_COPYCODE},
    {CtrlKey, 'V', IDM_PASTECODE},
    {PlainKey, 'R', IDM_RESTART},
    {PlainKey, 'D', IDM_DAILY},
    {PlainKey, 'F', IDM_FIT},
    // The board's display switches: G highlight, X crossing marks.
    {PlainKey, 'G', IDM_HIGHLIGHT},
    {PlainKey, 'X', IDM_MARKS},
};

}  // namespace

void CREATECO() {
  MenuCreate();
  for (const MenuEntry& entry : PopupEntries) {
    if (entry.command == Separator)
      MenuAppendSeparator();
    else
      MenuAppendItem(entry.command, entry.text);
  }
}

void SETMENUS() {
  auto state = [](bool checked) { return checked ? static_cast<uint32_t>(MFS_CHECKED) : 0u; };
  // The difficulty marks follow CircleCount alone, so a count that is no
  // preset leaves all three unchecked.
  for (const Difficulty& d : Difficulties)
    MenuSetState(d.command, state(Game.CircleCount == d.circleCount));
  const std::pair<uint16_t, bool> marks[] = {
      {IDM_CNUMBERS, Game.ShowCNumbers != 0},   {IDM_LNUMBERS, Game.ShowLNumbers != 0},
      {IDM_CROSSLIST, Game.ShowCrossList != 0}, {IDM_PAUSE, Game.ShowPause != 0},
      {IDM_STATS, Game.ShowStats != 0},         {IDM_HIDECIRCLES, Game.HideCircles != 0},
      {IDM_SMALLFONT, Game.SmallFont != 0},     {IDM_TIME, Game.ShowTime != 0},
      {IDM_AUTOSAVE, Game.AutoSave != 0},       {IDM_CELEBRATE, Game.Celebrate != 0},
      {IDM_QUICKSOLVE, Game.QuickSolve != 0},
  };
  for (const auto& [command, checked] : marks) MenuSetState(command, state(checked));
}

void BUILDACC() { AcceleratorsAttach(Shortcuts, static_cast<int>(std::size(Shortcuts))); }
