// Real values become integers by rounding to the nearest integer, halves to the
// even neighbour, wherever the program turns one into the other.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Nearest integer, halves to even, as a double (keeps values beyond 32 bits).
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// Nearest signed 32-bit integer, halves to even; values beyond the range are
// clamped to its ends and NaN gives 0.
inline int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}
