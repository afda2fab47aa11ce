// Crossing analysis of the current layout: the count of crossing pairs with
// the crossover list, and the colour of one line.
//
// The all-pairs rules recompute everything from Circles and Lines at every
// call; GETCROSS and the drawing's colours answer from the analysis kept
// between drawings (core/crossing_analysis.h), which gives the same. The two
// procedures pair lines differently on purpose (the lower-numbered line, or
// the line being coloured, is segment 1 of LINESCRO), so a circle lying on the
// body of another line can leave a puzzle solved by the count while that
// other line is still drawn red.
#include "core/crossings.h"

#include "core/crossing_analysis.h"
#include "core/geometry.h"
#include "core/line_colours.h"
#include "core/lock.h"
#include "core/state.h"
#include "core/texts.h"

namespace {

constexpr auto Blue = static_cast<int32_t>(LineBlue);
constexpr auto Red = static_cast<int32_t>(LineRed);

// A line naming a circle that is not on the board (possible only in a board
// built by hand) takes no part in the analysis, as it takes none in the drawing.
bool OnBoard(const Line& line, const std::vector<Circle>& circles) {
  const int32_t top = UpperBound(circles);
  return line.c1 >= 0 && line.c1 <= top && line.c2 >= 0 && line.c2 <= top;
}

// The analysis of the board, guarded by the game lock.
CrossingAnalysis board;

}  // namespace

int32_t GETCROSS() {
  GameGuard guard(GameLock());
  UpdateCrossings(board, Game.Circles, Game.Lines);
  WriteCrossList(board, Game.CrossList);
  return board.count;
}

void BoardLineColours() {
  GameGuard guard(GameLock());
  UpdateCrossings(board, Game.Circles, Game.Lines);
}

int32_t BoardLineColour(int32_t k) {
  GameGuard guard(GameLock());
  return CrossingColour(board, k);
}

std::vector<LinePair> BoardCrossingPairs() {
  GameGuard guard(GameLock());
  UpdateCrossings(board, Game.Circles, Game.Lines);
  std::vector<LinePair> pairs;
  for (size_t i = 1; i < board.countPartners.size(); ++i)
    for (int32_t j : board.countPartners[i])
      if (j > static_cast<int32_t>(i)) pairs.push_back({static_cast<int32_t>(i), j});
  return pairs;
}

int32_t CountCrossingsAllPairs(const std::vector<Circle>& circles, const std::vector<Line>& lines,
                               std::string& crossList) {
  const int32_t n = UpperBound(lines);
  std::string list;
  int32_t count = 0;
  for (int32_t i = 1; i < n; ++i) {
    const Line& a = lines[static_cast<size_t>(i)];
    if (!OnBoard(a, circles)) continue;
    const Circle& p1 = circles[static_cast<size_t>(a.c1)];
    const Circle& p2 = circles[static_cast<size_t>(a.c2)];
    for (int32_t j = i + 1; j <= n; ++j) {
      const Line& b = lines[static_cast<size_t>(j)];
      if (!OnBoard(b, circles)) continue;
      const Circle& p3 = circles[static_cast<size_t>(b.c1)];
      const Circle& p4 = circles[static_cast<size_t>(b.c2)];
      if (LINESCRO(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y) == 0) continue;
      // Entries are separated by "\r\n", with none before the first or after
      // the last.
      if (count > 0) list += "\r\n";
      list += NumberText(i);
      list += NumberText(j);
      ++count;
    }
  }
  crossList = std::move(list);
  return count;
}

int32_t LINECOLO(int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GameGuard guard(GameLock());
  return LineColourAllPairs(Game.Circles, Game.Lines, k, x1, y1, x2, y2);
}

int32_t LineColourAllPairs(const std::vector<Circle>& circles, const std::vector<Line>& lines,
                           int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Line self = lines[static_cast<size_t>(k)];
  const int32_t n = UpperBound(lines);
  for (int32_t i = 1; i <= n; ++i) {
    const Line& other = lines[static_cast<size_t>(i)];
    // Lines that share a circle never colour each other; this skips line k.
    if (self.c1 == other.c1 || self.c1 == other.c2 || self.c2 == other.c1 || self.c2 == other.c2)
      continue;
    if (!OnBoard(other, circles)) continue;
    const Circle& p3 = circles[static_cast<size_t>(other.c1)];
    const Circle& p4 = circles[static_cast<size_t>(other.c2)];
    if (LINESCRO(x1, y1, x2, y2, p3.x, p3.y, p4.x, p4.y) == 1) return Red;
  }
  return Blue;
}
