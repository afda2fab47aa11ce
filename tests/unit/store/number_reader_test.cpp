// The number reader over the value texts a settings file can hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "store/number_reader.h"

namespace {

// The two ends that values out of range are held to.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

struct Case {
  std::string text;
  int32_t expected;
};

void ExpectAll(const std::initializer_list<Case>& cases) {
  // The text is put in quotes in the message, so that blanks and an empty text can be seen; a
  // failed case does not stop the ones after it.
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A tie goes to the even neighbour, with either sign: 12.5 gives 12 and 13.5 gives 14.
TEST(NumberReader, RoundsDecimalsHalfToEven) {
  ExpectAll({
      {"12.5", 12},
      {"13.5", 14},
      {"20.5", 20},
      {"21.5", 22},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"1.5", 2},
      {"12.49", 12},
      {"12.51", 13},
      // Exact digits decide, not the nearest binary fraction.
      {"0.50000000000000000000001", 1},
      {"2.49999999999999999999999", 2},
      {".5", 0},
      {".51", 1},
      {"-.5", 0},
      {"1.", 1},
      {"-0", 0},
  });
}

// The exponent is applied before rounding: 25d-1 is 2.5 and gives 2, 35E-1 is 3.5 and gives 4. An
// E without digits after it is ignored, and a zero stays zero under a huge exponent.
TEST(NumberReader, ReadsSignsExponentsAndStopsAtTheFirstMisfit) {
  ExpectAll({
      {"8", 8},           {" 8", 8},
      {"+9", 9},          {" \t-7x", -7},
      {"\r\n 8", 8},      {"007", 7},
      {"12 3", 12},       {"1,5", 1},
      {"1E3", 1000},      {"1e3", 1000},
      {"2D2", 200},       {"2d+2", 200},
      {"25d-1", 2},       {"35E-1", 4},
      {"1E", 1},          {"1E+", 1},
      {"1Ex", 1},         {"0.0000000000000000000001e22", 1},
      {"0E999999999", 0}, {"5E-999999999999", 0},
  });
}

// An "&" without a letter means octal: "&17" is 8 + 7 = 15, and "&19" stops at the 9 and gives 1.
// A sign before the "&" leaves no number, so "-&H10" is 0.
TEST(NumberReader, ReadsTheOtherBases) {
  ExpectAll({
      {"&HFF", 255},
      {"&hff", 255},
      {"&H1g", 1},
      {"&B101", 5},
      {"&b2", 0},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&q17", 15},
      {"&17", 15},
      {"&19", 1},
      {"&8", 0},
      {" &H10", 16},
      {"&", 0},
      {"&H", 0},
      {"&Z1", 0},
      {"-&H10", 0},
  });
}

TEST(NumberReader, TextWithoutANumberIsZero) {
  ExpectAll({{"", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"E5", 0}, {"   ", 0}, {"\"8\"", 0}});
}

// &H80000000 is 2147483648 and gives Max; its bits are not taken as a negative number.
// 2147483646.5 is still in range and rounds to its even neighbour.
TEST(NumberReader, ValuesBeyondThirtyTwoBitsTakeTheNearerEnd) {
  ExpectAll({
      {"2147483647", Max},
      {"2147483647.4", Max},
      {"2147483646.5", 2147483646},
      {"2147483648", Max},
      {"-2147483648", Min},
      {"-2147483649", Min},
      {"9999999999", Max},
      {"99999999999999999999", Max},
      {"-99999999999999999999", Min},
      {"1E999999999999999", Max},
      {"-1E20", Min},
      {"1e9", 1000000000},
      {"&H7FFFFFFF", Max},
      {"&H80000000", Max},
      {"&HFFFFFFFFFFFFFFFFFFFF", Max},
      {"&B" + std::string(40, '1'), Max},
  });
  // Many digits far beyond any value: only their size matters.
  EXPECT_EQ(ReadNumber("1" + std::string(300, '0')), Max);
  EXPECT_EQ(ReadNumber("0." + std::string(300, '0') + "1"), 0);
  // Leading zeros do not count towards the size, however many there are.
  EXPECT_EQ(ReadNumber(std::string(300, '0') + "42"), 42);
}

}  // namespace
