// Puzzle codes: a puzzle written as a short text of letters and digits that a
// player can copy, read aloud or type, and that gives the same puzzle (its
// circles, lines, places and solution) to every program that reads it.
//
// A code holds one of two things. A seed code holds what a generation needs to
// draw the same puzzle again: the random generator's state before it began,
// the board it was made on and the sizes asked for; it is short. A board code
// holds the circles, the lines and the solution themselves, for a puzzle no
// generation made (a restored game) or one whose generation cannot be told
// again; it is as long as the board needs.
//
// The text: symbols of the 32 letters and digits 0-9 A-H J K M N P-T V-Z (no
// I, L, O or U, which are read as 1, 1, 0 and refused), the first the version
// of the format, the last a check symbol over all before it that catches any
// one mistyped symbol and any two neighbours swapped. Dashes between groups
// of five are only for reading; case, blanks and dashes do not matter when a
// code is read, and a link that ends in "#" and a code reads as the code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"

// The format written by this program; a code of a later version is refused.
// A seed code names a generation, not a board: a change to what the
// generator draws, in which order, or to its bounds gives another puzzle for
// the same seed (the daily puzzle too), and must come with a new version.
inline constexpr int32_t PuzzleCodeVersion = 1;

// What a seed code holds: everything a generation reads.
struct SeedPuzzle {
  uint64_t randomState = 0;  // the generator's state before the generation
  int32_t width = 0;         // the board the scramble used, pixels
  int32_t height = 0;
  int32_t r = 0;
  int32_t circleCount = 0;
  int32_t lineCount = 0;
  int32_t maxLoopCount = 0;
};

// What a board code holds; every array with its element 0, as on the board.
struct BoardPuzzle {
  std::vector<Circle> circles{Circle{}};
  std::vector<Line> lines{Line{}};
  // The solution the solve moves to; element 0 alone when none is known.
  std::vector<Circle> solution{Circle{}};
};

struct PuzzleCode {
  enum class Kind { Seed, Board };
  Kind kind = Kind::Seed;
  SeedPuzzle seed;
  BoardPuzzle board;
};

bool operator==(const SeedPuzzle& a, const SeedPuzzle& b);
bool operator==(const BoardPuzzle& a, const BoardPuzzle& b);

// The code text of a puzzle, grouped by dashes; empty when the puzzle cannot
// be written (a seed beyond the fields of a seed code, a board of more than
// MaxCodeCircles circles or MaxCodeLines lines, a line naming no circle).
std::string EncodePuzzleCode(const PuzzleCode& puzzle);

inline constexpr int32_t MaxCodeCircles = 255;
inline constexpr int32_t MaxCodeLines = 1023;

enum class CodeError {
  None,
  Empty,      // nothing but blanks and dashes
  Malformed,  // a character that is no symbol, or symbols that hold no puzzle
  Check,      // the check symbol does not match: a typing error
  Version,    // written by a later version of the program
};

struct DecodedCode {
  CodeError error = CodeError::None;
  PuzzleCode puzzle;
};

// Reads a code (or a link ending in "#" and a code). Checks everything before
// it answers: a code that is answered with CodeError::None describes a puzzle
// the game can build.
DecodedCode DecodePuzzleCode(std::string_view text);

// The message that tells the player why a code was refused.
std::string CodeErrorText(CodeError error);
