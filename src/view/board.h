// Drawing the whole board: background, lines, circles, numbers, overlays.
#pragma once

#include "core/state.h"

// Draws the board and its overlays from the game state and shows the picture.
// Holds the game lock for the whole drawing.
void DRAWGAME();

// What the board part of a drawing (background, lines, circles, numbers) may
// depend on: the whole game state but for the fields named in its body, which
// only the overlays draw (the texts, the clock and clicks) or nothing draws
// (the solution, the records). Two states with the same key draw the same
// board part, so a drawing of an unchanged key puts back the picture the
// surface kept. A field added to the game state belongs to the key unless it
// is named there: a new switch of the drawing cannot be left out of it.
// The texts and the solution are set aside in `game` while it is copied and
// put back, so a crossover list of megabytes is not copied at every drawing.
GameState BoardPictureKey(GameState& game);
