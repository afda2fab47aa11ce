// The saved game: "zlines.dat", "zcircles.dat" and "zclicks.dat" in the working
// folder.
#pragma once

#include "platform/files.h"

// Writes the current game.
void SAVEGAME();

// Reads the saved game back onto the board.
void RESTOREG();

// How many restores have replaced the board since the start: a caller tells
// by it whether RESTOREG took the saved game or refused it.
unsigned RestoredBoards();

// Finishes, or clears away, a save that a crash cut short; called at start.
void CompleteSavedGame();

// The marker file "zsaved.set" a save writes for a new set of these three
// files (the bytes of zlines.dat, zcircles.dat and zclicks.dat): each
// temporary's name, size and CRC-32, one line each, then "complete". A set
// beside a marker is completed only when it is the set the marker records.
Bytes SavedSetMarker(const Bytes& lines, const Bytes& circles, const Bytes& clicks);
