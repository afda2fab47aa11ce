// Generating a new puzzle: random circles, lines that cross none placed
// before, that layout kept as the solution, then a scramble until lines cross.
//
// A line is kept only when it crosses no line placed before in either order
// of the two segments: as the candidate (OVERLAPS) and as the crossing count
// pairs them, the earlier line first. Only the ends of the first segment are
// excluded, so a candidate ending on an earlier line's body, or within the
// rounding of it, passes the one test and not the other; kept, such a pair
// would be counted in the solution itself, and a solved board would never
// count as solved.
//
// The settings file can hold any numbers, and a generation must neither run
// out of memory nor keep the user-interface thread for more than a moment, so
// what one generation builds and tries is bounded by the limits below. The
// settings themselves stay as they are in Game; only the work is capped.
#include "core/generation.h"

#include <algorithm>

#include "core/actions.h"
#include "core/crossings.h"
#include "core/geometry.h"
#include "core/lock.h"
#include "core/random.h"
#include "core/state.h"
#include "platform/window.h"

namespace {

constexpr int32_t MaxCircles = MaxBoardCircles;
constexpr int32_t MaxLines = MaxBoardLines;
// Per generation: attempts, and lines compared by the duplicate and overlap
// tests of all attempts together (a few hundred milliseconds at most).
constexpr int64_t MaxAttempts = 2'000'000;
constexpr int64_t MaxComparisons = 20'000'000;
// A graph in which no two lines can cross (a star, a triangle, fewer than two
// lines) is built again up to this many times in all.
constexpr int MaxGenerations = 5;
// Scrambles that find no crossing: at most this many, and fewer on a board so
// large that one count of its crossings is costly.
constexpr int64_t MaxScrambles = 100;
constexpr int64_t MaxScramblePairs = 50'000'000;

// Set while a puzzle is rebuilt from its code; 0 x 0 means the window's.
ClientSize generationBoard;

int32_t ClampTo32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// True when two of the lines share no circle; only such a pair can ever cross.
bool LinesCanCross() {
  const std::vector<Line>& lines = Game.Lines;
  const int32_t n = UpperBound(lines);
  for (int32_t i = 1; i < n; ++i) {
    const Line& a = lines[static_cast<size_t>(i)];
    for (int32_t j = i + 1; j <= n; ++j) {
      const Line& b = lines[static_cast<size_t>(j)];
      if (a.c1 != b.c1 && a.c1 != b.c2 && a.c2 != b.c1 && a.c2 != b.c2) return true;
    }
  }
  return false;
}

// The untangled layout: circles at random, then lines that cross none of
// those placed before, then the solution copied.
void PlaceCirclesAndLines() {
  const int32_t circles = std::clamp(Game.CircleCount, 0, MaxCircles);
  const int32_t wanted = std::min(Game.LineCount, MaxLines);
  // No graph holds more lines than pairs of circles, whatever was asked.
  const int64_t pairs = static_cast<int64_t>(circles) * (circles - 1) / 2;

  Game.Circles = FreshArray<Circle>(circles);
  SCRAMBLE();
  Game.LoopCount = 0;
  Game.Lines = FreshArray<Line>(static_cast<int32_t>(std::min<int64_t>(wanted, pairs)));

  int32_t count = 0;
  int64_t comparisons = 0;
  // Without circles there is nothing to draw a line between.
  while (circles > 0 && count < wanted && Game.LoopCount < Game.MaxLoopCount &&
         Game.LoopCount < MaxAttempts && comparisons < MaxComparisons) {
    ++Game.LoopCount;
    const int32_t a = RandomBetween(1, circles);
    const int32_t b = RandomBetween(1, circles);
    if (a == b) continue;
    comparisons += 3 * static_cast<int64_t>(count);
    if (ISDUPLIC(a, b, count) == 1) continue;
    if (OVERLAPS(a, b, count) == 1) continue;
    if (COUNTED(a, b, count) == 1) continue;
    ++count;
    Game.Lines[static_cast<size_t>(count)] = Line{a, b};
  }
  Game.Lines.resize(static_cast<size_t>(count) + 1);
  SAVESOLU();
}

}  // namespace

int32_t ScrambleUntilCrossed() {
  GameGuard guard(GameLock());
  const int64_t lines = UpperBound(Game.Lines);
  const int64_t pairsPerCount = std::max<int64_t>(1, lines * (lines - 1) / 2);
  // When no pair can cross, one scramble is all that is worth doing.
  const int64_t rounds =
      LinesCanCross() ? std::clamp(MaxScramblePairs / pairsPerCount, int64_t{1}, MaxScrambles) : 1;
  int32_t crossings = 0;
  for (int64_t round = 0; round < rounds && crossings == 0; ++round) {
    SCRAMBLE();
    crossings = GETCROSS();
  }
  return crossings;
}

void BUILDCIR(int32_t allowSave) {
  {
    GameGuard guard(GameLock());
    // A new graph is worth building only when one could hold two lines on
    // four different circles.
    const bool retry = Game.CircleCount >= 4 && Game.LineCount >= 2 && Game.MaxLoopCount >= 2;
    for (int generation = 1;; ++generation) {
      PlaceCirclesAndLines();
      if (!retry || generation == MaxGenerations || LinesCanCross()) break;
    }
  }

  // The lock is not held while the player looks at the untangled graph: a
  // solve worker that is just stopping must not wait for the dismissal.
  if (Game.ShowPause != 0) {
    CoreDrawGame();
    MessageBoxOk("Pre-Scramble Graph");
  }

  ScrambleUntilCrossed();

  if (allowSave != 0 && Game.AutoSave != 0) CoreSaveGame();
}

void SCRAMBLE() {
  GameGuard guard(GameLock());
  const ClientSize board = generationBoard.width > 0 && generationBoard.height > 0
                               ? generationBoard
                               : WindowClientSize();
  const int64_t r = Game.R;
  // Formed in 64 bits: an odd R must not overflow. A small board reverses a
  // range, which the draw allows; positions may then fall off the board.
  const int32_t xFrom = ClampTo32(r), xTo = ClampTo32(board.width - 4 * r);
  const int32_t yFrom = ClampTo32(4 * r), yTo = ClampTo32(board.height - 4 * r);
  const int32_t n = UpperBound(Game.Circles);
  for (int32_t i = 1; i <= n; ++i) {
    Circle& c = Game.Circles[static_cast<size_t>(i)];
    c.x = RandomBetween(xFrom, xTo);
    c.y = RandomBetween(yFrom, yTo);
  }
}

void SetGenerationBoard(int32_t width, int32_t height) {
  GameGuard guard(GameLock());
  generationBoard = {width, height};
}

int32_t ISDUPLIC(int32_t a, int32_t b, int32_t count) {
  const std::vector<Line>& lines = Game.Lines;
  const int32_t n = std::min(count, UpperBound(lines));
  for (int32_t i = 1; i <= n; ++i) {
    const Line& l = lines[static_cast<size_t>(i)];
    if ((l.c1 == a && l.c2 == b) || (l.c1 == b && l.c2 == a)) return 1;
  }
  return 0;
}

int32_t OVERLAPS(int32_t a, int32_t b, int32_t count) {
  const std::vector<Circle>& circles = Game.Circles;
  const std::vector<Line>& lines = Game.Lines;
  const Circle p1 = circles[static_cast<size_t>(a)];
  const Circle p2 = circles[static_cast<size_t>(b)];
  const int32_t n = std::min(count, UpperBound(lines));
  // The candidate is segment 1: it may end on a placed line's body, but not
  // pass through a placed line's circle.
  for (int32_t i = 1; i <= n; ++i) {
    const Line& l = lines[static_cast<size_t>(i)];
    const Circle& p3 = circles[static_cast<size_t>(l.c1)];
    const Circle& p4 = circles[static_cast<size_t>(l.c2)];
    if (LINESCRO(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y) == 1) return 1;
  }
  return 0;
}

int32_t COUNTED(int32_t a, int32_t b, int32_t count) {
  const std::vector<Circle>& circles = Game.Circles;
  const std::vector<Line>& lines = Game.Lines;
  const Circle p3 = circles[static_cast<size_t>(a)];
  const Circle p4 = circles[static_cast<size_t>(b)];
  const int32_t n = std::min(count, UpperBound(lines));
  // The count's own pairing: the earlier line is segment 1, from its c1 to its
  // c2, and the candidate, line count + 1 from a to b, is segment 2.
  for (int32_t i = 1; i <= n; ++i) {
    const Line& l = lines[static_cast<size_t>(i)];
    const Circle& p1 = circles[static_cast<size_t>(l.c1)];
    const Circle& p2 = circles[static_cast<size_t>(l.c2)];
    if (LINESCRO(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y) == 1) return 1;
  }
  return 0;
}

void SAVESOLU() {
  GameGuard guard(GameLock());
  const int32_t n = UpperBound(Game.Circles);
  Game.SolutionCircles = FreshArray<Circle>(n);
  for (int32_t i = 1; i <= n; ++i)
    Game.SolutionCircles[static_cast<size_t>(i)] = Game.Circles[static_cast<size_t>(i)];
  Game.SolutionLines = Game.Lines;
}
