// Generating a new puzzle.
#pragma once

#include <cstdint>

// The largest board the game builds, and so the largest a saved game may
// hold: drawing and recounting it stays well within a tick of the clock.
inline constexpr int32_t MaxBoardCircles = 1000;
inline constexpr int32_t MaxBoardLines = 3000;

// Puzzle codes rebuild a puzzle from the generator's state (core/puzzle_code.h):
// whatever changes the draws of a generation changes every puzzle code's
// puzzle, and needs a new PuzzleCodeVersion.
//
// Builds a new puzzle of Game.CircleCount circles and up to Game.LineCount
// lines, keeps its untangled layout as the solution, scrambles it until lines
// cross and, when allowSave is not 0 and AutoSave is on, saves it.
void BUILDCIR(int32_t allowSave);

// The end of a new puzzle, bounded: scrambles until some lines cross, at most
// a hundred times (fewer on a huge board), and only once when no two lines
// can cross at all (fewer than two lines, a star, a triangle). Returns the
// crossing count of the board it leaves, which CrossList describes.
int32_t ScrambleUntilCrossed();

// Gives every circle a new random position.
void SCRAMBLE();

// The board the scramble throws circles onto: the window's client area, or,
// while a puzzle is rebuilt from its code, the board it was first made on.
// A width or height of 0 gives the window's again. Caller: the puzzle codes.
void SetGenerationBoard(int32_t width, int32_t height);

// The tests of a candidate line; they read the board without taking the game
// lock, which BUILDCIR holds around them.
// 1 when one of lines 1 to count joins a and b, in either direction.
int32_t ISDUPLIC(int32_t a, int32_t b, int32_t count);

// 1 when the line from circle a to circle b crosses one of lines 1 to count.
int32_t OVERLAPS(int32_t a, int32_t b, int32_t count);

// 1 when the crossing count, with the line from circle a to circle b placed
// after lines 1 to count, would count it against one of them (each of those
// as segment 1). Refuses what OVERLAPS lets through: a candidate that ends on
// a placed line's body, or so near it that the meeting point rounds away from
// the candidate's end.
int32_t COUNTED(int32_t a, int32_t b, int32_t count);

// Copies Circles into SolutionCircles and Lines into SolutionLines.
void SAVESOLU();
