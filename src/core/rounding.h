// Real values become integers by rounding to the nearest integer, halves to the
// even neighbour, wherever the program turns one into the other.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Nearest integer, halves to even, as a double (keeps values beyond 32 bits).
// Adding 2^52 and taking it away again rounds in the floating-point unit's
// mode, to nearest with halves to even, which the program never changes: the
// result of std::nearbyint, without the library call that some C runtimes
// (the Windows one among them) make slow.
inline double RoundHalfEven(double value) {
  constexpr double Whole = 4503599627370496.0;    // 2^52: from here on every double is whole
  if (!(std::fabs(value) < Whole)) return value;  // whole already, infinite or NaN
  const double shift = std::copysign(Whole, value);
  // The sign of a zero result is the value's, as nearbyint gives it.
  return std::copysign((value + shift) - shift, value);
}

// Nearest signed 32-bit integer, halves to even; values beyond the range are
// clamped to its ends and NaN gives 0.
inline int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  double r = RoundHalfEven(value);
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}
