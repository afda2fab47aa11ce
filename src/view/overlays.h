// The texts that lie over the board: the crossover list, the stats line, the
// clicks and the clock, and the status line. Drawn by DRAWGAME only, after the
// lines and circles and before the picture is shown.
#pragma once

// Recounts the crossings (rebuilding Game.CrossList) and draws the overlays
// that are switched on, then the status line. Does not show the picture.
// Caller: DRAWGAME, with the game lock held.
void DISPLAYE();

// Draws the crossover heading and one row per entry of Game.CrossList.
// Caller: DISPLAYE, when ShowCrossList is on.
void DISPLAYC();
