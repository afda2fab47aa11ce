// The boards the benchmarks measure, shared by the analysis and frame cases.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state.h"

// A generated, scrambled puzzle of `circles` circles on the 800 x 800 board,
// in Game. Without a line count it asks for more lines than fit and gets as
// many as the generation places (344 for 300 circles).
void GeneratedBoard(int32_t circles, int32_t lines = 0);

// A grid of 25 x 40 circles joined to their right and lower neighbours (1,935
// lines), thrown about the 800 x 800 board, in Game.
void ScrambledGrid1000();

// The largest board a saved game may hold, 1000 circles and 3000 lines, as a
// hand-made file could lay it out: lines between random circles scattered over
// the 800 x 800 board, most of them crossing, in Game.
void LargestRestoredBoard();

// Every overlay on: numbers of lines and circles, crossover list, stats line,
// clicks and time, a status line.
void EveryOverlayOn();

// A drag step: the first circle of line 1 moves by one pixel to the right and
// back on alternate calls.
void DragStep();
