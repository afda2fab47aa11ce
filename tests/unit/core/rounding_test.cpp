/*
 * Holds RoundHalfEven to std::nearbyint over a table of doubles, then checks that RoundToInt32
 * brings any double to a whole number an int32_t can hold.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The rounding the program relies on is nearbyint's in the default mode:
// halves to even, either sign, up to and past the doubles that are all whole.
TEST(Rounding, HalfEvenMatchesNearbyint) {
  // 4503599627370495.5 is 2^52 - 0.5, the last double with a fraction; its tie goes to the even
  // 2^52. 9007199254740993.0 is 2^53 + 1, which no double holds, so the literal itself becomes
  // 2^53.
  const double cases[] = {0.0,
                          -0.0,
                          0.3,
                          -0.3,
                          0.5,
                          -0.5,
                          1.5,
                          2.5,
                          -2.5,
                          13.9999998,
                          -13.4999999,
                          1e9 + 0.5,
                          4503599627370495.5,
                          -4503599627370495.5,
                          4503599627370496.0,
                          9007199254740993.0,
                          -1e300,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double value : cases) {
    SCOPED_TRACE(value);
    const double rounded = RoundHalfEven(value);
    EXPECT_EQ(rounded, std::nearbyint(value));
    // -0.0 == 0.0, so the comparison above cannot see a lost sign; -0.3 and -0.5 must give -0.0.
    EXPECT_EQ(std::signbit(rounded), std::signbit(std::nearbyint(value)));
  }
  // NaN equals nothing, itself included, so it cannot stand in the table.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Rounding, ToInt32ClampsAndTakesNanToZero) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(-3.5), -4);
  EXPECT_EQ(RoundToInt32(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt32(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
