// The beginnings of puzzles beside New Game: a puzzle from its code (pasted,
// or given at start), the daily puzzle, starting the puzzle again, fitting
// the board to the window, and the code of the puzzle on the board.
//
// Every puzzle keeps how it began: the code that gives it again and its
// circles as first shown, which Restart puts back. The event handler calls
// these for its commands; none of them is called with the game lock held
// across a message box.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// New Game, the difficulties and the first game: BUILDCIR(allowSave), with
// the generator's state and the board noted first, so that the puzzle's code
// can hold a seed. The caller restarts the clock and draws.
void BuildPuzzle(int32_t allowSave);

// A restore replaced the board: that board, as restored, is the beginning.
void NoteRestoredPuzzle();

// The code given on the command line or in the page's address; kept until
// Initialise asks for it. Caller: the program entry, before Initialise.
void SetStartCode(const std::string& code);

// Initialise: starts the code given at start, if any. False when there was
// none or it was refused (the refusal shown in a box); the caller then builds
// a new puzzle as usual. The first game of a run is never auto-saved.
bool StartGivenCode();

// The commands, each doing what its name says (see README): a command that
// puts a new puzzle on the board first ends a running solve, as New Game
// does; Fit does nothing while a solve moves the circles.
void CopyCode();
void PasteCode();
void StartDaily();
void RestartPuzzle();
void FitBoard();

// The code of the puzzle on the board; empty when it has none.
std::string CurrentPuzzleCode();

}  // namespace shell
