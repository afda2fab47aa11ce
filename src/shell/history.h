// The undo history of the current puzzle: every move the player made, a move
// being a press on a circle and its release, or one move of the whole board
// (fit), kept so that Ctrl+Z can put the circles back and Ctrl+Y (or
// Ctrl+Shift+Z) move them again.
//
// The history only remembers and restores circle positions; it never draws,
// counts clicks or touches the clock. The event handler calls every procedure
// here with the game lock held.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state.h"

// Forgets every move: a new puzzle, a restored game or a solve begins a new
// history.
void HistoryClear();

// A left press hit circle `circle`, which stands at `from`. A press before it
// that never saw its release is closed first, as if released now.
void HistoryPress(int32_t circle, Circle from);

// The left button came up: the pressed circle's move is complete. A move that
// left the circle where it was is not recorded; a recorded move drops every
// move undone before it.
void HistoryRelease();

// The whole board was moved at once (fit to the window): one move whose undo
// puts every circle back to `before`, and whose redo to where they are now. A
// press still open is closed first. Nothing is recorded when nothing moved.
void HistoryBoardMove(const std::vector<Circle>& before);

// Puts the circle of the last move back where it stood before the press (a
// drag still held is closed first and is that move).
// False, and nothing changes, when no move is left to undo or the circle is
// no longer on the board.
bool HistoryUndo();

// Moves the circle of the last undone move again. False when there is none.
bool HistoryRedo();
