// The start of the program once its main window exists, the same for every
// host: the actions the core calls up through, the board's surface with its
// drawing defaults, and the first two events.
#pragma once

#include <cstdint>

namespace shell {

// The client area the main window is made with, before the settings give it
// the size the player left it at.
inline constexpr int32_t FirstClientWidth = 800;
inline constexpr int32_t FirstClientHeight = 800;

// Hands the core the drawing, the saving, the surface attach of a solve
// worker and the short message it calls up through. Called by
// PrepareBoardSurface; tests that build or solve puzzles call it themselves.
void HandCoreActions();

// The core's actions, then the board's surface attached to this thread
// (buffered) with black text on a transparent background and lines 3 pixels
// wide, and sized width x height when both are above 0 (a host whose resize
// event sizes it passes 0 x 0). Caller: each program entry, once its main
// window exists and before Initialise; the test fixtures.
void PrepareBoardSurface(int32_t width = 0, int32_t height = 0);

// The first events of the run: Initialise, then one Resize with the client
// size as the window reports it. Caller: the program entries whose window
// system does not send them itself (the Linux program, the web page).
void SendFirstEvents();

}  // namespace shell
