#include "platform/picture/damage_grid.h"

#include <algorithm>

namespace picture {

DamageGrid::DamageGrid(const Bounds& bounds, const Boxes& boxes)
    : bounds_(bounds),
      columns_((std::max<int64_t>(bounds.width, 0) + CellSide - 1) / CellSide),
      rows_((std::max<int64_t>(bounds.height, 0) + CellSide - 1) / CellSide) {
  std::vector<uint8_t> held(static_cast<size_t>(columns_ * rows_));
  for (const Box& unclipped : boxes) {
    const Box box = bounds.Within(unclipped);
    if (box.Empty()) continue;
    const int64_t x0 = box.left / CellSide, x1 = (box.right - 1) / CellSide;
    for (int64_t y = box.top / CellSide; y <= (box.bottom - 1) / CellSide; ++y)
      std::fill(held.begin() + y * columns_ + x0, held.begin() + y * columns_ + x1 + 1, 1);
  }
  sums_.assign(static_cast<size_t>((columns_ + 1) * (rows_ + 1)), 0);
  for (int64_t y = 0; y < rows_; ++y) {
    int32_t row = 0;
    for (int64_t x = 0; x < columns_; ++x) {
      row += held[y * columns_ + x];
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
      const Box part =
          bounds.Within({first * CellSide, y * CellSide, x * CellSide, (y + 1) * CellSide});
      area_ += (part.right - part.left) * (part.bottom - part.top);
      parts_.push_back(part);
    }
}

int64_t DamageGrid::HeldIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  const int64_t w = columns_ + 1;
  return sums_[y1 * w + x1] - sums_[y0 * w + x1] - sums_[y1 * w + x0] + sums_[y0 * w + x0];
}

bool DamageGrid::Reaches(const Box& unclipped) const {
  const Box box = bounds_.Within(unclipped);
  if (box.Empty()) return false;
  return HeldIn(box.left / CellSide, box.top / CellSide, (box.right - 1) / CellSide + 1,
                (box.bottom - 1) / CellSide + 1) > 0;
}

}  // namespace picture
