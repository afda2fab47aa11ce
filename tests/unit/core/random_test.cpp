// The program's pseudo-random generator: one sequence per seed on every
// platform, uniform over a closed range given either way round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "core/random.h"

namespace {

std::vector<int32_t> Draws(double seed, int32_t a, int32_t b, int count) {
  SeedRandom(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomBetween(a, b));
  return out;
}

TEST(Random, OneSeedGivesTheSameSequenceEverywhere) {
  // Worked out apart from the program, from the generator's definition: the
  // Linux and the Windows build must both give exactly these.
  SeedRandom(45296.789);  // 12:34:56.789
  std::vector<int32_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(RandomBetween(1, 1000));
  for (int i = 0; i < 3; ++i) got.push_back(RandomBetween(INT32_MIN, INT32_MAX));
  for (int i = 0; i < 4; ++i) got.push_back(RandomBetween(7, -7));
  const std::vector<int32_t> expected{810,         767,       32, 561, 580, 346, -1700853428,
                                      -1922918299, 172503188, -1, 2,   1,   2};
  EXPECT_EQ(got, expected);
}

TEST(Random, SeedsOneMillisecondApartGiveDifferentSequences) {
  EXPECT_EQ(Draws(100.0, 1, 1000000, 8), Draws(100.0, 1, 1000000, 8));
  EXPECT_NE(Draws(100.0, 1, 1000000, 8), Draws(100.001, 1, 1000000, 8));
  // A clock that answers nonsense still seeds.
  EXPECT_EQ(Draws(std::nan(""), 1, 1000000, 8), Draws(0.0, 1, 1000000, 8));
  EXPECT_EQ(Draws(-5.0, 1, 1000000, 8), Draws(0.0, 1, 1000000, 8));
}

TEST(Random, OrderOfTheBoundsDoesNotMatter) {
  EXPECT_EQ(Draws(7.0, 1, 6, 50), Draws(7.0, 6, 1, 50));
  EXPECT_EQ(Draws(7.0, -20, 720, 50), Draws(7.0, 720, -20, 50));
}

TEST(Random, StaysInTheClosedRangeAndReachesBothBounds) {
  struct Range {
    int32_t a, b;
  };
  const Range ranges[] = {
      {1, 6}, {6, 1}, {-3, 3}, {5, 5}, {INT32_MAX - 1, INT32_MAX}, {INT32_MIN, INT32_MIN + 1}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.a << " to " << r.b);
    const int32_t low = std::min(r.a, r.b), high = std::max(r.a, r.b);
    bool sawLow = false, sawHigh = false;
    SeedRandom(1.5);
    for (int i = 0; i < 1000; ++i) {
      const int32_t v = RandomBetween(r.a, r.b);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      sawLow |= v == low;
      sawHigh |= v == high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
  }
}

TEST(Random, DrawsAreUniform) {
  // 60000 throws of a die: each face within five standard deviations (about
  // 91 throws) of its 10000.
  SeedRandom(43210.5);
  std::map<int32_t, int> faces;
  for (int i = 0; i < 60000; ++i) faces[RandomBetween(1, 6)]++;
  ASSERT_EQ(faces.size(), 6u);
  for (const auto& [face, count] : faces) {
    SCOPED_TRACE(face);
    EXPECT_NEAR(count, 10000, 456);
  }
  // The widest range too: the halves below and above zero come up equally.
  int negative = 0;
  for (int i = 0; i < 60000; ++i) negative += RandomBetween(INT32_MIN, INT32_MAX) < 0;
  EXPECT_NEAR(negative, 30000, 613);
}

}  // namespace
