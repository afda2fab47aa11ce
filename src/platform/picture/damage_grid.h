// Damage as a grid of cells of CellSide board pixels: each cell a box of the
// damage touches is held whole. Cheap to make from many boxes and to ask
// whether a box reaches it; a pixel it holds beyond the boxes is only made
// again for nothing, never lost.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture/call_list.h"

namespace picture {

class DamageGrid {
 public:
  static constexpr int64_t CellSide = 8;

  // The damage of `boxes` (board pixels) within the buffer of `bounds`.
  DamageGrid(const Bounds& bounds, const Boxes& boxes);

  // Whether the box shares a pixel with the damage.
  bool Reaches(const Box& box) const;

  // The damage as boxes that do not overlap, within the buffer, row of cells
  // by row of cells.
  const Boxes& Parts() const { return parts_; }

  // The board pixels it holds.
  int64_t Area() const { return area_; }

 private:
  // Held cells in the rectangle of cells from (x0, y0) up to (x1, y1) of
  // those kept.
  int64_t HeldIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;

  Bounds bounds_;
  // The cells kept: columns x rows of them from cell (left, top), round all
  // the damage.
  int64_t left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;
  // Held cells above and to the left of each corner of the kept cells:
  // (columns + 1) x (rows + 1) sums.
  std::vector<int32_t> sums_;
  Boxes parts_;
  int64_t area_ = 0;
};

}  // namespace picture
