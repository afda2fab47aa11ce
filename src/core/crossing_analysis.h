// The crossing analysis kept between drawings: which pairs of lines cross and
// which lines are red, brought up to date by rechecking only the lines of the
// circles that moved since the last update.
//
// Its answers are those of the all-pairs rules in core/crossings.h, bit for
// bit: the same LINESCRO calls decide every pair, with the same segment order
// (the count makes the lower-numbered line segment 1, the colouring the line
// being coloured). Pairs are only skipped when their boxes lie apart by more
// than LINESCRO's rounding can bridge, and a line too long or too far out for
// that bound to hold is tested against every other line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"

// Whole-pixel box of a line, widened by the reach of LINESCRO's rounding.
struct LineBox {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// Lines by the cells of a uniform grid their boxes touch.
struct LineGrid {
  int64_t originX = 0, originY = 0, cell = 1;
  int32_t columns = 0, rows = 0;
  std::vector<std::vector<int32_t>> cells;
};

struct CrossingAnalysis {
  // The board the results describe.
  std::vector<Circle> circles;
  std::vector<Line> lines;
  bool built = false;

  std::vector<uint8_t> onBoard;  // the line names two circles of the board
  std::vector<uint8_t> wide;     // tested against every line, never by box
  std::vector<LineBox> boxes;
  std::vector<std::vector<int32_t>> linesOfCircle;
  std::vector<int32_t> wideLines;
  bool useGrid = false;
  LineGrid grid;

  // Counted pairs, by either of their lines; every partner list is sorted.
  std::vector<std::vector<int32_t>> countPartners;
  // colourOut[k]: lines that cross k with k as segment 1; colourIn the reverse.
  std::vector<std::vector<int32_t>> colourOut;
  std::vector<std::vector<int32_t>> colourIn;

  // The crossover list in pieces: entries of the pairs (i, j > i), each
  // followed by "\r\n".
  std::vector<std::string> entries;
  std::vector<uint8_t> entriesStale;
  std::vector<std::string> numberTexts;             // NumberText of each line number
  std::vector<std::vector<int32_t>> entryPartners;  // the j of each piece, in order
  int32_t count = 0;

  // Scratch of the candidate search.
  std::vector<uint32_t> seen;
  uint32_t query = 0;
  std::vector<uint8_t> dirty;
  std::vector<int32_t> freshCount, freshOut, freshIn;

  // Pair tests made by the last update (for the benchmarks).
  int64_t pairTests = 0;
};

// Brings the analysis to the board (circles, lines). A change of the lines or
// of the number of circles, or many moved circles, rebuilds it whole.
void UpdateCrossings(CrossingAnalysis& analysis, const std::vector<Circle>& circles,
                     const std::vector<Line>& lines);

// Forgets the board, so that the next update rebuilds.
void ForgetCrossings(CrossingAnalysis& analysis);

// The crossover list of the analysed board, exactly as GETCROSS writes it.
void WriteCrossList(CrossingAnalysis& analysis, std::string& list);

// Colour of line k between its own circles, as LINECOLO gives it: red
// (0x0000FF) or blue (0xFF0000). A line not on the board is blue.
int32_t CrossingColour(const CrossingAnalysis& analysis, int32_t k);
