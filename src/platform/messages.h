// The event vocabulary every host shares with DLGPROC: the window message
// numbers, the parameter packing, the program's command and control ids, and
// the menu and shortcut flags. The numbers are those of the Windows messages,
// written here once for every platform; the Windows host checks each against
// its SDK (win32/messages.cpp, which lists each such name).
//
// A Windows host file may also see the SDK's macros of the same names. Where
// <windows.h> came first its macro stands in for the constant below; where it
// comes later its macro hides the constant. Either way the number is the same.
#pragma once

#include <cstdint>

#ifndef WM_DESTROY
constexpr uint32_t WM_DESTROY = 2;
#endif
#ifndef WM_SIZE
constexpr uint32_t WM_SIZE = 5;
#endif
#ifndef WM_HELP
constexpr uint32_t WM_HELP = 83;
#endif
#ifndef WM_CONTEXTMENU
constexpr uint32_t WM_CONTEXTMENU = 123;
#endif
#ifndef WM_INITDIALOG
constexpr uint32_t WM_INITDIALOG = 272;
#endif
#ifndef WM_COMMAND
constexpr uint32_t WM_COMMAND = 273;
#endif
#ifndef WM_TIMER
constexpr uint32_t WM_TIMER = 275;
#endif
#ifndef WM_MOUSEMOVE
constexpr uint32_t WM_MOUSEMOVE = 512;
#endif
#ifndef WM_LBUTTONDOWN
constexpr uint32_t WM_LBUTTONDOWN = 513;
#endif
#ifndef WM_LBUTTONUP
constexpr uint32_t WM_LBUTTONUP = 514;
#endif
#ifndef WM_USER
constexpr uint32_t WM_USER = 1024;
#endif
#ifndef WM_KEYDOWN
constexpr uint32_t WM_KEYDOWN = 256;
#endif
#ifndef VK_TAB
constexpr uint16_t VK_TAB = 9;
#endif
#ifndef VK_RETURN
constexpr uint16_t VK_RETURN = 13;
#endif
#ifndef VK_ESCAPE
constexpr uint16_t VK_ESCAPE = 27;
#endif
#ifndef VK_SPACE
constexpr uint16_t VK_SPACE = 32;
#endif
#ifndef VK_LEFT
constexpr uint16_t VK_LEFT = 37;
#endif
#ifndef VK_UP
constexpr uint16_t VK_UP = 38;
#endif
#ifndef VK_RIGHT
constexpr uint16_t VK_RIGHT = 39;
#endif
#ifndef VK_DOWN
constexpr uint16_t VK_DOWN = 40;
#endif
#ifndef MK_LBUTTON
constexpr uint32_t MK_LBUTTON = 1;
#endif
#ifndef SIZE_RESTORED
constexpr uint32_t SIZE_RESTORED = 0;
#endif
#ifndef MFS_CHECKED
constexpr uint32_t MFS_CHECKED = 8;
#endif
#ifndef FVIRTKEY
constexpr uint8_t FVIRTKEY = 1;
#endif
#ifndef FSHIFT
constexpr uint8_t FSHIFT = 4;
#endif
#ifndef FCONTROL
constexpr uint8_t FCONTROL = 8;
#endif
#ifndef FALT
constexpr uint8_t FALT = 16;
#endif
#ifndef IDOK
constexpr uint16_t IDOK = 1;
#endif
#ifndef IDCANCEL
constexpr uint16_t IDCANCEL = 2;
#endif

// The speech voice posts this to the main window; the game ignores it.
constexpr uint32_t WM_VOICE_NOTIFY = WM_USER + 1;

constexpr int32_t IDC_BOARD = 500;
constexpr uint32_t ID_TIMER = 523;
constexpr uint32_t TIMER_PERIOD_MS = 250;

// Command ids of the popup menu and the shortcuts.
constexpr uint16_t IDM_NEWGAME = 501;
constexpr uint16_t IDM_EXIT = 502;
constexpr uint16_t IDM_EASY = 503;
constexpr uint16_t IDM_MEDIUM = 504;
constexpr uint16_t IDM_HARD = 505;
constexpr uint16_t IDM_CNUMBERS = 506;
constexpr uint16_t IDM_LNUMBERS = 507;
constexpr uint16_t IDM_CROSSLIST = 508;
constexpr uint16_t IDM_PAUSE = 509;
constexpr uint16_t IDM_SMALLFONT = 510;
constexpr uint16_t IDM_SAVEGAME = 511;
constexpr uint16_t IDM_RESTOREGAME = 512;
constexpr uint16_t IDM_AUTOSAVE = 513;
constexpr uint16_t IDM_STATS = 514;
constexpr uint16_t IDM_TIME = 515;
constexpr uint16_t IDM_SHOWRECORDS = 516;
constexpr uint16_t IDM_CELEBRATE = 517;
constexpr uint16_t IDM_HIDECIRCLES = 518;
constexpr uint16_t IDM_RESETRECORDS = 519;
constexpr uint16_t IDM_QUICKSOLVE = 520;
constexpr uint16_t IDM_SOLVE = 521;

// Commands beyond the popup menu, reached by shortcuts only: undo and redo of
// the player's moves.
constexpr uint16_t IDM_UNDO = 530;
constexpr uint16_t IDM_REDO = 531;
// The puzzle's own additions, reached by keys on every program and by the
// toolbar of the web page: start the puzzle again, the daily puzzle, fit the
// board to the window, the highlight and crossing-mark switches, and the
// puzzle code to and from the clipboard.
constexpr uint16_t IDM_RESTART = 532;
constexpr uint16_t IDM_DAILY = 533;
constexpr uint16_t IDM_FIT = 534;
constexpr uint16_t IDM_HIGHLIGHT = 535;
constexpr uint16_t IDM_MARKS = 536;
constexpr uint16_t IDM_COPYCODE = 537;
constexpr uint16_t IDM_PASTECODE = 538;

// Keyboard play: every host sends DLGPROC its keys as WM_KEYDOWN with the
// virtual-key code in wParam (VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, the
// arrows, '0' to '9') and this bit in lParam while Shift is held. A Windows
// key message keeps bits 25 to 28 of lParam free, so the bit never stands
// for anything else there.
constexpr intptr_t KEY_SHIFT_HELD = 0x2000000;  // bit 25

// Parameter packing of the messages DLGPROC reads.
constexpr uint16_t LowWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HighWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }

// Mouse point: both halves unsigned, client pixels.
constexpr intptr_t PackMousePoint(uint16_t x, uint16_t y) {
  return static_cast<intptr_t>(static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16));
}
// Context-menu point: both halves signed 16-bit screen pixels.
constexpr intptr_t PackScreenPoint(int32_t x, int32_t y) {
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
