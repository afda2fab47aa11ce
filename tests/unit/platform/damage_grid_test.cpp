// The damage grid against a pixel-by-pixel picture of the same boxes, over
// random boxes on a buffer whose sides are not whole cells.
#include "platform/picture/damage_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using picture::Box;
using picture::DamageGrid;

constexpr int64_t Width = 203, Height = 117, Cell = DamageGrid::CellSide;

// Corners start up to 30 pixels outside the buffer and sides may be 0, so boxes can be cut by an
// edge, lie wholly outside or be empty.
Box RandomBox(std::mt19937& random) {
  std::uniform_int_distribution<int64_t> x(-30, Width + 30), y(-30, Height + 30), side(0, 40);
  const int64_t left = x(random), top = y(random);
  return {left, top, left + side(random), top + side(random)};
}

// Right and bottom are exclusive, so boxes that only share an edge do not overlap. An empty box
// inside another still passes, as 5 to 5 does within 0 to 10; callers therefore test Empty()
// first.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(DamageGrid, HoldsEveryDamagedPixelAndOnlyTheCellsTheBoxesTouch) {
  std::mt19937 random(20261225);
  const picture::Bounds bounds{Width, Height, 1};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Between 0 and 6 boxes; every seventh round checks a grid without damage.
    picture::Boxes boxes(static_cast<size_t>(round % 7));
    for (Box& box : boxes) box = RandomBox(random);
    const DamageGrid grid(bounds, boxes);

    std::vector<int> parts(static_cast<size_t>(Width * Height));
    int64_t area = 0;
    for (const Box& part : grid.Parts()) {
      ASSERT_FALSE(part.Empty());
      // This must hold before the counting below, which uses the part's coordinates as indexes
      // into the buffer-sized array.
      ASSERT_TRUE(bounds.Within(part) == part);
      for (int64_t y = part.top; y < part.bottom; ++y)
        for (int64_t x = part.left; x < part.right; ++x) ++parts[y * Width + x];
      area += (part.right - part.left) * (part.bottom - part.top);
    }
    EXPECT_EQ(grid.Area(), area);
    for (int64_t y = 0; y < Height; ++y)
      for (int64_t x = 0; x < Width; ++x) {
        const Box pixel{x, y, x + 1, y + 1};
        // Integer division rounds down to the cell's first pixel, and the clip shortens cells at
        // the right and bottom edges.
        const Box cell = bounds.Within(
            {x / Cell * Cell, y / Cell * Cell, x / Cell * Cell + Cell, y / Cell * Cell + Cell});
        bool damaged = false, cellTouched = false;
        for (const Box& box : boxes) {
          damaged = damaged || (!box.Empty() && Overlap(box, pixel));
          cellTouched = cellTouched || (!box.Empty() && Overlap(box, cell));
        }
        ASSERT_LE(parts[y * Width + x], 1) << "parts overlap at " << x << ", " << y;
        // Parts cover whole touched cells, so undamaged pixels there count too.
        ASSERT_EQ(parts[y * Width + x] == 1, cellTouched) << "at " << x << ", " << y;
        if (damaged) {
          ASSERT_EQ(parts[y * Width + x], 1);
        }
      }

    for (int query = 0; query < 50; ++query) {
      const Box box = RandomBox(random);
      bool any = false;
      // The expected answer comes from the parts, not the original boxes: touching an undamaged
      // pixel of a damaged cell counts, while an empty query reaches nothing.
      for (const Box& part : grid.Parts()) any = any || (!box.Empty() && Overlap(box, part));
      ASSERT_EQ(grid.Reaches(box), any)
          << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
    }
  }
}

}  // namespace
