// The kept crossing analysis against the all-pairs rules, over random boards
// and random moves. Boards are drawn on a coarse lattice so that touching,
// collinear, coincident and zero-length lines come up all the time, with a few
// lines naming circles that are not on the board and a few far-out circles.
// Small boards and boards of long lines are searched by scanning every box;
// big boards of short lines through the grid of cells, with far-out lines
// beside it.
//
// The seed is printed; set VENNIX_CROSSING_SEED to replay one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/crossing_analysis.h"
#include "core/crossings.h"
#include "core/lock.h"
#include "core/state.h"

namespace {

uint64_t RunSeed() {
  if (const char* given = std::getenv("VENNIX_CROSSING_SEED"))
    return std::strtoull(given, nullptr, 10);
  return std::random_device{}();
}

struct Board {
  std::vector<Circle> circles{Circle{}};
  std::vector<Line> lines{Line{}};
};

class Maker {
 public:
  explicit Maker(uint64_t seed) : random_(seed) {}

  int32_t Between(int32_t a, int32_t b) {
    return std::uniform_int_distribution<int32_t>(a, b)(random_);
  }
  bool OneIn(int32_t n) { return Between(1, n) == 1; }

  // A place on a lattice of `pitch` pixels, now and then far out or on a
  // circle that is already there.
  Circle Place(const Board& board, int32_t pitch) {
    if (OneIn(60)) return {Between(-2000000000, 2000000000), Between(-2000000000, 2000000000)};
    if (board.circles.size() > 1 && OneIn(8))
      return board.circles[static_cast<size_t>(Between(1, UpperBound(board.circles)))];
    return {pitch * Between(0, 12), pitch * Between(0, 12)};
  }

  Board MakeBoard(int32_t circles, int32_t lines, int32_t pitch) {
    Board board;
    for (int32_t i = 1; i <= circles; ++i) board.circles.push_back(Place(board, pitch));
    for (int32_t i = 1; i <= lines; ++i) {
      Line l{Between(1, std::max(circles, 1)), Between(1, std::max(circles, 1))};
      if (OneIn(40)) l.c1 = Between(-2, circles + 3);  // perhaps not on the board
      if (OneIn(40)) l.c2 = 0;                         // the unused element 0
      board.lines.push_back(l);
    }
    return board;
  }

  // One move as the program makes them: a drag of one circle, a solve step of
  // one or all, a throw of a few.
  void Move(Board& board, int32_t pitch) {
    const int32_t n = UpperBound(board.circles);
    if (n == 0) return;
    const int32_t kind = Between(0, 9);
    if (kind == 0) {
      for (int32_t c = 1; c <= n; ++c) board.circles[static_cast<size_t>(c)] = Place(board, pitch);
    } else if (kind <= 2) {
      for (int32_t k = Between(2, 5); k > 0; --k)
        board.circles[static_cast<size_t>(Between(1, n))] = Place(board, pitch);
    } else {
      Circle& c = board.circles[static_cast<size_t>(Between(1, n))];
      c = OneIn(3) ? Place(board, pitch) : Circle{c.x + Between(-3, 3), c.y + Between(-3, 3)};
    }
  }

 private:
  std::mt19937_64 random_;
};

// The analysis says what the all-pairs rules say about the board.
void ExpectSameAsAllPairs(CrossingAnalysis& analysis, const Board& board) {
  std::string expectedList;
  const int32_t expected = CountCrossingsAllPairs(board.circles, board.lines, expectedList);
  std::string list = "left over";
  WriteCrossList(analysis, list);
  ASSERT_EQ(analysis.count, expected);
  ASSERT_EQ(list, expectedList);
  const int32_t top = UpperBound(board.circles);
  for (int32_t k = 1; k <= UpperBound(board.lines); ++k) {
    const Line& l = board.lines[static_cast<size_t>(k)];
    if (l.c1 < 0 || l.c1 > top || l.c2 < 0 || l.c2 > top) continue;  // not drawn
    const Circle& a = board.circles[static_cast<size_t>(l.c1)];
    const Circle& b = board.circles[static_cast<size_t>(l.c2)];
    ASSERT_EQ(CrossingColour(analysis, k),
              LineColourAllPairs(board.circles, board.lines, k, a.x, a.y, b.x, b.y))
        << "line " << k;
  }
}

TEST(CrossingAnalysis, AgreesWithAllPairsOverRandomBoardsAndMoves) {
  const uint64_t seed = RunSeed();
  std::cout << "VENNIX_CROSSING_SEED=" << seed << "\n";
  Maker make(seed);
  // Boards of up to 110 lines between any two circles, on lattices from dense
  // (many coincidences) to open. Their lines are long beside the board, so
  // these are searched without the grid.
  for (int32_t round = 0; round < 120; ++round) {
    const int32_t circles = make.Between(0, round % 4 == 0 ? 70 : 14);
    const int32_t lines = make.Between(0, round % 4 == 0 ? 110 : 30);
    const int32_t pitch = make.Between(1, 40);
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    Board board = make.MakeBoard(circles, lines, pitch);
    CrossingAnalysis analysis;
    UpdateCrossings(analysis, board.circles, board.lines);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board));
    for (int32_t step = 0; step < 40; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      make.Move(board, pitch);
      if (make.OneIn(30)) board = make.MakeBoard(circles, lines, pitch);  // a new game
      if (make.OneIn(30) && board.lines.size() > 1) board.lines.pop_back();
      UpdateCrossings(analysis, board.circles, board.lines);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board));
    }
  }
}

TEST(CrossingAnalysis, BigBoardOfLongLinesAgreesAfterDrags) {
  // Long random lines over a large board, searched box by box, with a dense
  // crossover list.
  const uint64_t seed = RunSeed();
  std::cout << "VENNIX_CROSSING_SEED=" << seed << "\n";
  Maker make(seed);
  Board board = make.MakeBoard(300, 700, 67);
  CrossingAnalysis analysis;
  UpdateCrossings(analysis, board.circles, board.lines);
  ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board));
  for (int32_t step = 0; step < 12; ++step) {
    Circle& c = board.circles[static_cast<size_t>(make.Between(1, 300))];
    c = {make.Between(0, 800), make.Between(0, 800)};
    UpdateCrossings(analysis, board.circles, board.lines);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board)) << "seed " << seed;
  }
}

// A board like a big puzzle: circles on a lattice of `pitch` pixels, each
// line to a circle a few places away, some of them on the same place; now and
// then a circle far out (its lines are tested against every line), a line
// across the whole board, or a line naming a circle that is not on the board.
Board ShortLineBoard(Maker& make, int32_t side, int32_t lines, int32_t pitch) {
  Board board;
  for (int32_t row = 0; row < side; ++row)
    for (int32_t col = 0; col < side; ++col)
      board.circles.push_back(make.OneIn(200) ? make.Place(board, pitch)
                                              : Circle{col * pitch, row * pitch});
  const int32_t circles = side * side;
  auto near = [&](int32_t at) { return std::clamp(at + make.Between(-2, 2), 0, side - 1); };
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t from = make.Between(1, circles);
    int32_t to = 1 + near((from - 1) % side) + side * near((from - 1) / side);
    if (make.OneIn(60)) to = make.Between(1, circles);
    if (make.OneIn(80)) to = circles + make.Between(1, 3);
    board.lines.push_back({from, to});
  }
  return board;
}

TEST(CrossingAnalysis, GridSearchAgreesWithAllPairsOnBigBoards) {
  const uint64_t seed = RunSeed();
  std::cout << "VENNIX_CROSSING_SEED=" << seed << "\n";
  Maker make(seed);
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const int32_t side = make.Between(20, 24);
    const int32_t pitch = make.Between(4, 40);
    Board board = ShortLineBoard(make, side, side * side * 3 / 4, pitch);
    const int32_t circles = UpperBound(board.circles);
    CrossingAnalysis analysis;
    UpdateCrossings(analysis, board.circles, board.lines);
    ASSERT_TRUE(analysis.useGrid) << "the board is too small for the grid";
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board));
    for (int32_t step = 0; step < 30; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      // Drags of one circle: nearby, onto another circle, far out and back,
      // and now and then a few at once; the board keeps its grid.
      const int32_t moved = make.OneIn(10) ? make.Between(2, 6) : 1;
      for (int32_t k = 0; k < moved; ++k) {
        Circle& c = board.circles[static_cast<size_t>(make.Between(1, circles))];
        const int32_t kind = make.Between(0, 9);
        if (kind < 6) {
          c = {c.x + make.Between(-2 * pitch, 2 * pitch),
               c.y + make.Between(-2 * pitch, 2 * pitch)};
        } else if (kind < 8) {
          c = board.circles[static_cast<size_t>(make.Between(1, circles))];
        } else if (kind == 8) {
          // Far out, often straight above, below or beside the board, where
          // the rounding of LINESCRO reaches past a line's box.
          const int32_t far = make.Between(-2000000000, 2000000000);
          const int32_t on = make.Between(0, side) * pitch + make.Between(-1, 1);
          c = make.OneIn(3)   ? Circle{far, make.Between(-2000000000, 2000000000)}
              : make.OneIn(2) ? Circle{on, far}
                              : Circle{far, on};
        } else {
          c = {make.Between(-side, 2 * side) * pitch, make.Between(-side, 2 * side) * pitch};
        }
      }
      UpdateCrossings(analysis, board.circles, board.lines);
      ASSERT_TRUE(analysis.useGrid);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsAllPairs(analysis, board));
    }
  }
}

TEST(CrossingAnalysis, UnchangedBoardTestsNoPair) {
  Maker make(7);
  Board board = make.MakeBoard(40, 80, 20);
  CrossingAnalysis analysis;
  UpdateCrossings(analysis, board.circles, board.lines);
  EXPECT_GT(analysis.pairTests, 0);
  UpdateCrossings(analysis, board.circles, board.lines);
  EXPECT_EQ(analysis.pairTests, 0);
  // One moved circle rechecks its own lines only: fewer tests than a rebuild.
  board.circles[5].x += 1;
  UpdateCrossings(analysis, board.circles, board.lines);
  CrossingAnalysis fresh;
  UpdateCrossings(fresh, board.circles, board.lines);
  EXPECT_LT(analysis.pairTests, fresh.pairTests);
}

TEST(CrossingAnalysis, GetcrossFollowsTheGameBoard) {
  // The program's GETCROSS over the kept analysis, through moves of the live
  // board and a change of its lines.
  GameGuard guard(GameLock());
  ResetGameState();
  Game.Circles = {{}, {0, 0}, {10, 10}, {0, 10}, {10, 0}};
  Game.Lines = {{}, {1, 2}, {3, 4}};
  EXPECT_EQ(GETCROSS(), 1);
  EXPECT_EQ(Game.CrossList, " 1 2");
  Game.Circles[2] = {-10, 10};  // now parallel to line 2
  EXPECT_EQ(GETCROSS(), 0);
  EXPECT_EQ(Game.CrossList, "");
  Game.Circles[2] = {10, 10};
  Game.Lines.push_back({3, 2});
  EXPECT_EQ(GETCROSS(), 1);
  BoardLineColours();
  EXPECT_EQ(BoardLineColour(1), 0x0000FF);
  EXPECT_EQ(BoardLineColour(3), 0xFF0000);
}

}  // namespace
