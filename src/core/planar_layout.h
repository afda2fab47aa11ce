// A crossing-free straight-line layout of any planar graph of circles and
// lines. The solve uses it for a board whose solution the program does not
// hold, such as a restored game.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/state.h"

// A box of board pixels; the corners may be given in either order.
struct LayoutArea {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};

// Places circles 1 to circleCount (the result has element 0 at (0, 0), like
// every array of the game) so that no two of `lines` cross, no circle lies on
// a line it does not end and no two circles share a place, all tested exactly.
// The layout starts as a whole-number multiple of a grid drawing, centred in
// `area` (an area too small for the grid gets one pixel per grid step and the
// layout runs past it); then its circles are moved apart, within the area, to
// keep them where they can about 3 * spacing from each other and 2 * spacing
// from the lines they do not end (spacing 0 keeps the grid drawing).
// Self-loops and repeated lines are allowed. Returns nothing when the graph is
// not planar or a line names a circle outside 1 to circleCount.
std::optional<std::vector<Circle>> PlanarLayout(const std::vector<Line>& lines, int32_t circleCount,
                                                LayoutArea area, int32_t spacing);
