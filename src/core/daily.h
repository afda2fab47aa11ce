// The daily puzzle, one for each local date and the same on every program,
// and what kind of puzzle is on the board, which decides the records its
// solve can set.
#pragma once

#include <cstdint>

#include "core/puzzle_code.h"

// The daily puzzle is built as a seed code is, on a board of its own size
// (fitted to a smaller window), with sizes of its own that are no difficulty.
inline constexpr int32_t DailyCircles = 10;
inline constexpr int32_t DailyLines = 25;
inline constexpr int32_t DailyWidth = 760;
inline constexpr int32_t DailyHeight = 540;

// The puzzle of a date written as YYYYMMDD (20261225): its generator state
// follows from the date alone.
SeedPuzzle DailyPuzzle(int32_t date);

// Where the puzzle on the board came from.
enum class PuzzleSource {
  Fresh,  // a new game or a restored one: its solve may set a difficulty record
  Known,  // from a code or started again: a puzzle the player may have seen, no record
  Daily,  // the daily puzzle: its own best time per date
};

// Set by whoever puts a new puzzle on the board; read under the game lock.
void SetPuzzleSource(PuzzleSource source, int32_t dailyDate = 0);
PuzzleSource CurrentPuzzleSource();
// The date of the daily puzzle on the board; 0 for any other puzzle.
int32_t CurrentDailyDate();
