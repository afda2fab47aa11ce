// Fitting a board to the window: one move and one scale of the whole board,
// the same for every circle, so the picture keeps its shape and its crossings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/state.h"

// x' = toX + (x - fromX) * scale, y' likewise.
struct BoardFit {
  double scale = 1.0;
  double fromX = 0.0, fromY = 0.0;
  double toX = 0.0, toY = 0.0;
};

// The fit that brings the circles 1 to n of every layout given (each an array
// with element 0) into a window of width x height, `inset` pixels clear of
// every edge: the box around them centred in that area and shrunk as much as
// it needs, never enlarged. Nothing when every circle lies in the area
// already, or there are none. A window too small for the inset gets its
// middle as the area.
std::optional<BoardFit> FitForWindow(const std::vector<const std::vector<Circle>*>& layouts,
                                     int32_t width, int32_t height, int32_t inset);

// Moves circles 1 to n of one array by the fit, rounding to whole pixels
// (halves to even).
void ApplyFit(const BoardFit& fit, std::vector<Circle>& circles);
