// Whether two segments cross, and which circle lies under a point.
//
// LINESCRO keeps the precision of each step as the game has always computed
// it: directions as 32-bit floats, products and the denominator in double,
// the two places along the segments rounded to 32-bit floats and tested on
// those rounded values. Near-misses and touching ends are decided by that
// rounding, so changing any of these types changes which puzzles count as
// solved. Differences are formed in double, so no coordinate can overflow.
#include "core/geometry.h"

#include <cmath>

#include "core/rounding.h"

int32_t LINESCRO(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                 int32_t y4) {
  const double X1 = x1, Y1 = y1, X3 = x3, Y3 = y3;
  const double dx1 = static_cast<float>(static_cast<double>(x2) - X1);
  const double dy1 = static_cast<float>(static_cast<double>(y2) - Y1);
  const double dx2 = static_cast<float>(static_cast<double>(x4) - X3);
  const double dy2 = static_cast<float>(static_cast<double>(y4) - Y3);

  const double den = dy1 * dx2 - dx1 * dy2;
  if (den == 0) return 0;  // parallel, collinear or of zero length

  // t: place along segment 2 (0 at P3, 1 at P4); s: along segment 1.
  const float t = static_cast<float>((dx1 * (Y3 - Y1) + dy1 * (X1 - X3)) / den);
  const float s = static_cast<float>((dx2 * (Y1 - Y3) + dy2 * (X3 - X1)) / -den);
  if (!(t >= 0 && t <= 1 && s >= 0 && s <= 1)) return 0;

  // Meeting at an end of segment 1, after rounding to whole pixels, is no
  // crossing: lines that share a circle meet exactly there.
  const double cx = RoundHalfEven(X1 + dx1 * static_cast<double>(s));
  const double cy = RoundHalfEven(Y1 + dy1 * static_cast<double>(s));
  if (cx == X1 && cy == Y1) return 0;
  if (cx == static_cast<double>(x2) && cy == static_cast<double>(y2)) return 0;
  return 1;
}

int32_t CIRCLEUN(Circle point) {
  const int32_t r = Game.R;
  const int32_t n = UpperBound(Game.Circles);
  for (int32_t i = 1; i <= n; ++i) {
    const Circle& c = Game.Circles[static_cast<size_t>(i)];
    const double dx = static_cast<double>(c.x) - point.x;
    const double dy = static_cast<double>(c.y) - point.y;
    if (RoundHalfEven(std::sqrt(dx * dx + dy * dy)) <= r) return i;
  }
  return 0;
}
