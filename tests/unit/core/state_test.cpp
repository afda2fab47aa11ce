// The game state's arrays and their element 0.
#include <gtest/gtest.h>

#include "core/state.h"

TEST(GameState, StartsEmptyWithElementZero) {
  ResetGameState();
  EXPECT_EQ(UpperBound(Game.Circles), 0);
  EXPECT_EQ(UpperBound(Game.Lines), 0);
  EXPECT_EQ(UpperBound(Game.SolutionCircles), 0);
  EXPECT_EQ(Game.R, 0);
  EXPECT_TRUE(Game.StatusText.empty());
}

TEST(GameState, FreshArraysAreZeroFilledWithElementZero) {
  std::vector<Circle> circles = FreshArray<Circle>(3);
  ASSERT_EQ(circles.size(), 4u);
  EXPECT_EQ(UpperBound(circles), 3);
  for (const Circle& c : circles) EXPECT_EQ(c, Circle{});
  EXPECT_EQ(FreshArray<Line>(-5).size(), 1u);
}
