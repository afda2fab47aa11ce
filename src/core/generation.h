// Generating a new puzzle.
#pragma once

#include <cstdint>

// Builds a new puzzle of Game.CircleCount circles and up to Game.LineCount
// lines, keeps its untangled layout as the solution, scrambles it until lines
// cross and, when allowSave is not 0 and AutoSave is on, saves it.
void BUILDCIR(int32_t allowSave);

// Gives every circle a new random position.
void SCRAMBLE();

// 1 when one of lines 1 to count joins a and b, in either direction.
int32_t ISDUPLIC(int32_t a, int32_t b, int32_t count);

// 1 when the line from circle a to circle b crosses one of lines 1 to count.
int32_t OVERLAPS(int32_t a, int32_t b, int32_t count);

// Copies Circles (and the lines they belong to) into the solution.
void SAVESOLU();
