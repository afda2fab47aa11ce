// What the Windows program entry and the Windows platform files share: the
// board control, the shortcut table, the user-interface thread, and the way
// the board buffer reaches the screen. Only src/platform/win32/ includes this.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/colour.h"

// Makes MainWindow hidden, its client area 800 x 800 centred on the work
// area, with its caption, icons and the board control; sets MainWindow.
// nullptr when the window cannot be made.
HWND CreateMainWindow(HINSTANCE instance);

// The modal run: Initialise and the first Resize to DLGPROC, then the window
// shown and every event delivered until the window is gone.
void RunMainWindow(HWND window);

// The window handle behind MainWindow, or nullptr before the window exists.
HWND MainHwnd();

// The owner-drawn board control, once the program entry has made it.
HWND BoardControl();
void SetBoardControl(HWND board);

// True on the thread that created the main window (the one that may paint
// synchronously).
bool OnInterfaceThread();
void SetInterfaceThread();

// The shortcut table the event loop offers every message to (nullptr: none).
HACCEL AcceleratorTable();
// The popup menu (nullptr before MenuCreate).
HMENU PopupMenuHandle();

// Destroys the shortcut table; the program entry calls it when the run ends.
void AcceleratorsDestroy();

// Releases the speech voice; the program entry calls it before COM ends.
void VoiceDestroy();

// Copies the board buffer onto `dc` at (0, 0); the caller holds the game lock.
void RasterPaint(HDC dc);

// A pixel of the board buffer (black outside it); the caller holds the game lock.
Colour RasterPixel(int32_t x, int32_t y);

// Every pixel of the buffer, row after row, as 0x00RRGGBB (for the tests).
std::vector<uint32_t> RasterPixels();
