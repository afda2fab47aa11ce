// The window services the portable program needs: the main window's size and
// placement, the end of its modal run and its message boxes. Each platform
// folder (win32, gtk, headless) defines every procedure declared here.
#pragma once

#include <cstdint>
#include <string>

// Opaque handle of a window of the platform (HWND on Windows). The portable code
// only passes it back to the platform.
using WindowHandle = void*;

// The main window; set by the program entry before the first event.
extern WindowHandle MainWindow;

struct ClientSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct WindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Client area of MainWindow in pixels, read afresh at every call (0 x 0 while
// it is minimised). Callers: scramble, overlays, RESIZEWI, the solve layout.
ClientSize WindowClientSize();

// Outer rectangle of MainWindow in screen pixels, frame and caption included.
WindowRect WindowOuterRect();

// Moves MainWindow's outer top-left corner, keeping its size and z-order.
void WindowMoveTo(int32_t left, int32_t top);

// Gives MainWindow an outer size, keeping its position and z-order.
void WindowSetOuterSize(int32_t width, int32_t height);

bool WindowIsMaximised();
bool WindowIsMinimised();

// Ends the modal run of MainWindow with a result: the window is destroyed
// (which delivers WM_DESTROY to DLGPROC) and the run returns. Caller: Exit.
void WindowEndRun(int32_t result);

// Modal message box with a single OK button and no icon, for all windows of the
// program, brought to the foreground. Returns when the player dismisses it;
// timer ticks keep arriving meanwhile. Caller: the pre-scramble pause.
void MessageBoxOk(const std::string& text);

// Modal message box with an exclamation icon and the buttons OK and Cancel.
// Returns true for OK, false for Cancel (or when it cannot be shown: false only
// when the player chose Cancel; a box that cannot be shown answers OK).
// Caller: the program-wide error report.
bool MessageBoxOkCancel(const std::string& text);

// Ends the process at once with an exit code, running no further handler.
// Caller: Cancel in the error box (255).
[[noreturn]] void ProcessTerminate(int32_t exitCode);
