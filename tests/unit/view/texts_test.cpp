// The number and time texts the overlays and the records are written with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/texts.h"

namespace {

// A number that is not negative, zero included, gets a space where the minus sign would stand: 7
// becomes " 7" and -3 stays "-3".
TEST(Texts, NumberTextHasTheSignPlaceFirst) {
  const std::pair<int64_t, std::string> cases[] = {
      {7, " 7"}, {12, " 12"}, {0, " 0"}, {-3, "-3"}, {2147483647, " 2147483647"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

// Ticks are divided by four: 51 is 12 whole seconds and 3 quarters, so "12.75s". The sign must
// survive when the whole seconds are zero, as in -1 giving "-0.25s". The lowest 32-bit value is
// included because its negation does not fit the type, so the sign cannot simply be stripped in 32
// bits.
TEST(Texts, TimeTextIsQuartersOfASecondWithTwoDecimals) {
  const std::pair<int32_t, std::string> cases[] = {{0, "0.00s"},
                                                   {1, "0.25s"},
                                                   {2, "0.50s"},
                                                   {3, "0.75s"},
                                                   {50, "12.50s"},
                                                   {51, "12.75s"},
                                                   {4000, "1000.00s"},
                                                   {10000, "2500.00s"},
                                                   {-1, "-0.25s"},
                                                   {-6, "-1.50s"},
                                                   {2147483647, "536870911.75s"},
                                                   {-2147483647 - 1, "-536870912.00s"}};
  // The tick count is printed on failure, to tell which row of the table broke.
  for (const auto& [ticks, text] : cases) EXPECT_EQ(TimeText(ticks), text) << ticks;
}

}  // namespace
