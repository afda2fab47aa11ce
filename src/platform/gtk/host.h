// What the parts of the Linux program share: the main window's widgets, the
// user-interface thread, and the way events and work reach it. Only the
// user-interface thread touches GTK; other threads hand work over.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>

namespace gtkhost {

// The top-level window and its drawing area; null before the window exists
// and after it is destroyed.
GtkWidget* Toplevel();
GtkWidget* Board();

// Builds the hidden main window with its drawing area, caption and icon, a
// client area of width x height, and connects its events. Caller: main.
void CreateMainWindow(int32_t width, int32_t height);

// Connects the window's input, size, state, close and drawing events.
void ConnectEvents(GtkWidget* toplevel, GtkWidget* board);

// Keeps the window's frames synchronised with the window manager only while
// one can answer them (X11; elsewhere GTK's own pacing stays).
void ConnectFrameSync(GtkWidget* toplevel);
// Whether GTK's frames are synchronised with a window manager just now.
bool FrameSynced();

// Puts the board pixels of `damage` from `source` (the buffer, or a picture
// of its size holding those pixels) onto the window at once where no window
// manager paces frames; false where GTK's frames are to.
void ConnectPresent(GtkWidget* toplevel);
bool PresentNow(const cairo_region_t* damage, cairo_surface_t* source);
// Where PresentNow will put pixels: an RGB24 image surface of width x height
// device pixels to make a repaint on, which the X server reads without a
// copy where it shares memory with the program; null where pictures go
// through GTK's frames. Kept for the next repaints (its pixels are not kept
// as they were); for the user-interface thread only.
cairo_surface_t* ScreenCanvas(int32_t width, int32_t height);

// The run of the main window: returns when EndMainLoop is called.
void RunMainLoop();
void EndMainLoop();

// Stops every timer of the main window. Caller: the end of the run.
void TimersStopAll();

// Copies the finished buffer onto the drawing area. Caller: its draw event.
void PaintBoard(cairo_t* cr);

// Offers a key press to the shortcut table; true when it became a command.
bool TranslateShortcut(const GdkEventKey* key);

// From now on (true) events of the window reach DLGPROC. Caller: main, after
// the first WM_SIZE.
void SetDelivering(bool delivering);

// Hands a message to DLGPROC while events are delivered; otherwise drops it.
void Deliver(uint32_t message, uintptr_t wParam, intptr_t lParam);

// True on the thread that runs the GTK main loop.
bool OnUiThread();
void MarkUiThread();

// Runs `work` on the user-interface thread from its main loop, soon; returns
// at once and never waits.
void Post(std::function<void()> work);

// The window's geometry as last seen on the user-interface thread, kept for
// the calls that come from other threads (the solve worker reads the client
// size). Callers on the user-interface thread: the size and state events.
void NoteClientSize(int32_t width, int32_t height);
void NoteWindowState(bool maximised, bool minimised);

// Frame extents the window manager puts around the client area (0 without
// one, or before the window is mapped).
struct Frame {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
Frame FrameExtents();

// The window is mapped and its frame is known: an outer size asked for while
// it was hidden is applied again, now that the frame can be taken off it.
void ApplyPendingPlacement();

// True while a message box of the program is open. The main window then takes
// no close request, as a window that owns a modal box does not on Windows.
bool MessageBoxOpen();

// Paints pending drawing of the window now. Caller: the blocking sound, so
// the picture drawn before it shows during it.
void FlushScreen();

// True when the default sound device opens now. Callers: the voice, before it
// speaks, so that a machine without sound stays silent on the terminal too.
bool SoundDeviceAvailable();

}  // namespace gtkhost
