// Crossing analysis of the current layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"

// Number of crossing pairs of lines; rewrites Game.CrossList. Answers from the
// analysis kept between calls, which rechecks only the lines of moved circles.
int32_t GETCROSS();

// Colour of line k drawn from (x1, y1) to (x2, y2): red (0x0000FF) when another
// line crosses it, else blue (0xFF0000).
int32_t LINECOLO(int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Brings the kept analysis to the current board and gives the colour of line k
// between its own circles: LINECOLO(k, ends of k) for a line on the board.
// For a whole drawing: call BoardLineColours once, then BoardLineColour per
// line. The caller holds the game lock.
void BoardLineColours();
int32_t BoardLineColour(int32_t k);

// The pairs of lines the count finds crossing on the current board, lower
// line first, in the order of the crossover list. The caller holds the game
// lock.
struct LinePair {
  int32_t first = 0;
  int32_t second = 0;
};
std::vector<LinePair> BoardCrossingPairs();

// The all-pairs rules themselves, recomputing everything at every call: the
// reference the kept analysis answers exactly as.
int32_t CountCrossingsAllPairs(const std::vector<Circle>& circles, const std::vector<Line>& lines,
                               std::string& crossList);
int32_t LineColourAllPairs(const std::vector<Circle>& circles, const std::vector<Line>& lines,
                           int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
