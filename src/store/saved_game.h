// The saved game: "zlines.dat", "zcircles.dat" and "zclicks.dat" in the working
// folder.
#pragma once

// Writes the current game.
void SAVEGAME();

// Reads the saved game back onto the board.
void RESTOREG();

// How many restores have replaced the board since the start: a caller tells
// by it whether RESTOREG took the saved game or refused it.
unsigned RestoredBoards();

// Finishes, or clears away, a save that a crash cut short; called at start.
void CompleteSavedGame();
