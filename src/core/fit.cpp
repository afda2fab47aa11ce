// Fitting a board to the window.
#include "core/fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/rounding.h"

namespace {

struct Span {
  double low = 0.0, high = 0.0;
};

// The pixels from inset to size - 1 - inset, or the middle pixel when those
// do not exist.
Span AreaOf(int32_t size, int32_t inset) {
  // A size of zero or less counts as one pixel, so the area never ends below 0.
  const double last = std::max<double>(0.0, static_cast<double>(size) - 1.0);
  const double low = inset, high = last - inset;
  // Size 10 with inset 10 gives low 10 and high -1, so both ends become pixel 4.
  if (high < low) return {std::floor(last / 2.0), std::floor(last / 2.0)};
  return {low, high};
}

}  // namespace

// One box spans all the layouts, so the same fit can go to ApplyFit for each; no pointer may be
// null.
std::optional<BoardFit> FitForWindow(const std::vector<const std::vector<Circle>*>& layouts,
                                     int32_t width, int32_t height, int32_t inset) {
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  bool any = false;
  for (const std::vector<Circle>* layout : layouts) {
    for (size_t i = 1; i < layout->size(); ++i) {
      const Circle& c = (*layout)[i];
      minX = std::min<double>(minX, c.x);
      maxX = std::max<double>(maxX, c.x);
      minY = std::min<double>(minY, c.y);
      maxY = std::max<double>(maxY, c.y);
      any = true;
    }
  }
  if (!any) return std::nullopt;
  const Span x = AreaOf(width, std::max(inset, 0));
  const Span y = AreaOf(height, std::max(inset, 0));
  if (minX >= x.low && maxX <= x.high && minY >= y.low && maxY <= y.high) return std::nullopt;

  BoardFit fit;
  // The test avoids dividing by zero when all circles share one x. Starting from 1 prevents
  // enlarging, and the tighter axis wins. An area of one pixel gives scale 0, which puts every
  // circle on the same spot.
  if (maxX > minX) fit.scale = std::min(fit.scale, (x.high - x.low) / (maxX - minX));
  if (maxY > minY) fit.scale = std::min(fit.scale, (y.high - y.low) / (maxY - minY));
  fit.fromX = (minX + maxX) / 2.0;
  fit.fromY = (minY + maxY) / 2.0;
  fit.toX = (x.low + x.high) / 2.0;
  fit.toY = (y.low + y.high) / 2.0;
  return fit;
}

void ApplyFit(const BoardFit& fit, std::vector<Circle>& circles) {
  for (size_t i = 1; i < circles.size(); ++i) {
    Circle& c = circles[i];
    // With x from 0 to 158 and an area of 10 to 89, scale is 0.5 and 158 lands on 49.5 + 79 * 0.5
    // = 89.
    c.x = RoundToInt32(fit.toX + (c.x - fit.fromX) * fit.scale);
    c.y = RoundToInt32(fit.toY + (c.y - fit.fromY) * fit.scale);
  }
}
