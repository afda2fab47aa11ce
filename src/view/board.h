// Drawing the whole board: background, lines, circles, numbers, overlays.
#pragma once

// Draws the board and its overlays from the game state and shows the picture.
// Holds the game lock for the whole drawing.
void DRAWGAME();
