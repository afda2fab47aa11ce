// The game state's arrays and their element 0.
#include <gtest/gtest.h>

#include <vector>

#include "core/state.h"

// Whether a game has left the arrays bigger or empty, a reset brings back
// element 0 and nothing else. Sizes are compared, not upper bounds, which read
// 0 for an empty array too.
TEST(GameState, ResetAfterAGameLeavesElementZeroAlone) {
  for (size_t size : {0u, 6u}) {
    SCOPED_TRACE(size);
    Game.Circles.assign(size, Circle{1, 2});
    Game.Lines.assign(size, Line{1, 2});
    Game.SolutionCircles.assign(size, Circle{3, 4});
    Game.SolutionLines.assign(size, Line{3, 4});
    Game.StatusText = "Graph solved!";
    ResetGameState();
    EXPECT_EQ(Game.Circles, std::vector<Circle>{Circle{}});
    EXPECT_EQ(Game.Lines, std::vector<Line>{Line{}});
    EXPECT_EQ(Game.SolutionCircles, std::vector<Circle>{Circle{}});
    EXPECT_EQ(Game.SolutionLines, std::vector<Line>{Line{}});
    EXPECT_TRUE(Game.StatusText.empty());
  }
}

TEST(GameState, FreshArraysAreZeroFilledWithElementZero) {
  std::vector<Circle> circles = FreshArray<Circle>(3);
  ASSERT_EQ(circles.size(), 4u);
  EXPECT_EQ(UpperBound(circles), 3);
  for (const Circle& c : circles) EXPECT_EQ(c, Circle{});
  EXPECT_EQ(FreshArray<Line>(-5).size(), 1u);
}
