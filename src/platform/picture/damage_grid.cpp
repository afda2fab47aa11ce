/*
 * Marks the damage on a coarse grid once, in the constructor, and turns the marks into a table of
 * running sums, so that asking whether a box reaches the damage takes four lookups however many
 * boxes there were. The same marks, joined into runs along each row, give the parts and the area.
 */
#include "platform/picture/damage_grid.h"

#include <algorithm>

namespace picture {

DamageGrid::DamageGrid(const Bounds& bounds, const Boxes& boxes) : bounds_(bounds) {
  // Only the cells of the box round the damage are held and summed: the
  // damage of a drag step is a small part of a large screen.
  Boxes within;
  within.reserve(boxes.size());
  Box round;
  for (const Box& unclipped : boxes) {
    const Box box = bounds.Within(unclipped);
    if (box.Empty()) continue;
    within.push_back(box);
    round = Around(round, box);
  }
  // With no damage the sums stay empty, so Reaches must test for parts before it looks anything
  // up.
  if (within.empty()) return;
  left_ = round.left / CellSide, top_ = round.top / CellSide;
  // The right edge is exclusive, hence the - 1: pixels 5 up to 16 take cells 0 and 1, two columns,
  // not three.
  columns_ = (round.right - 1) / CellSide + 1 - left_;
  rows_ = (round.bottom - 1) / CellSide + 1 - top_;
  std::vector<uint8_t> held(static_cast<size_t>(columns_ * rows_));
  for (const Box& box : within) {
    const int64_t x0 = box.left / CellSide - left_, x1 = (box.right - 1) / CellSide - left_;
    for (int64_t y = box.top / CellSide - top_; y <= (box.bottom - 1) / CellSide - top_; ++y)
      std::fill(held.begin() + y * columns_ + x0, held.begin() + y * columns_ + x1 + 1, 1);
  }
  sums_.assign(static_cast<size_t>((columns_ + 1) * (rows_ + 1)), 0);
  for (int64_t y = 0; y < rows_; ++y) {
    int32_t row = 0;
    for (int64_t x = 0; x < columns_; ++x) {
      row += held[y * columns_ + x];
      // The extra first row and column stay zero, which spares HeldIn any edge cases.
      sums_[(y + 1) * (columns_ + 1) + x + 1] = sums_[y * (columns_ + 1) + x + 1] + row;
    }
  }
  for (int64_t y = 0; y < rows_; ++y)
    for (int64_t x = 0; x < columns_;) {
      if (!held[y * columns_ + x]) {
        ++x;
        continue;
      }
      const int64_t first = x;
      while (x < columns_ && held[y * columns_ + x]) ++x;
      // Clipped again, since the last cells may stick out of the buffer.
      const Box part = bounds.Within({(left_ + first) * CellSide, (top_ + y) * CellSide,
                                      (left_ + x) * CellSide, (top_ + y + 1) * CellSide});
      area_ += (part.right - part.left) * (part.bottom - part.top);
      parts_.push_back(part);
    }
}

int64_t DamageGrid::HeldIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  const int64_t w = columns_ + 1;
  // The corner above and to the left is subtracted twice, so it is added back once.
  return sums_[y1 * w + x1] - sums_[y0 * w + x1] - sums_[y1 * w + x0] + sums_[y0 * w + x0];
}

bool DamageGrid::Reaches(const Box& unclipped) const {
  const Box box = bounds_.Within(unclipped);
  if (box.Empty() || parts_.empty()) return false;
  const int64_t x0 = std::max(box.left / CellSide - left_, int64_t{0});
  const int64_t y0 = std::max(box.top / CellSide - top_, int64_t{0});
  const int64_t x1 = std::min((box.right - 1) / CellSide + 1 - left_, columns_);
  const int64_t y1 = std::min((box.bottom - 1) / CellSide + 1 - top_, rows_);
  // A box outside the kept cells leaves an empty or reversed range, which must be refused before
  // HeldIn indexes with it.
  return x0 < x1 && y0 < y1 && HeldIn(x0, y0, x1, y1) > 0;
}

}  // namespace picture
