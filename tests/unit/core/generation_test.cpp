// Generating a puzzle: the lines it places, the stop rule, the untangled
// solution, the scramble, the pause and the automatic save (through the
// core's actions; their drawing and saving are the shell's tests), and the
// settings a hand-edited file can hold.
//
// Properties are checked over many seeds; a failure names its seed, and
// SeedRandom(seed) followed by the same settings replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/actions.h"
#include "core/crossings.h"
#include "core/difficulty.h"
#include "core/generation.h"
#include "core/geometry.h"
#include "core/random.h"
#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

class Generation : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    Game.R = 20;
    Game.MaxLoopCount = 10000;
    Use(Difficulties[0]);
  }

  static void Use(const Difficulty& d) {
    Game.CircleCount = d.circleCount;
    Game.LineCount = d.lineCount;
  }
};

// Every line joins two different circles of the board, no pair twice.
void ExpectLinesJoinDistinctCircles() {
  const int32_t circles = UpperBound(Game.Circles);
  std::set<std::pair<int32_t, int32_t>> pairs;
  for (int32_t i = 1; i <= UpperBound(Game.Lines); ++i) {
    const Line& l = Game.Lines[static_cast<size_t>(i)];
    SCOPED_TRACE(testing::Message() << "line " << i << ": " << l.c1 << "-" << l.c2);
    EXPECT_GE(std::min(l.c1, l.c2), 1);
    EXPECT_LE(std::max(l.c1, l.c2), circles);
    EXPECT_NE(l.c1, l.c2);
    EXPECT_TRUE(pairs.insert({std::min(l.c1, l.c2), std::max(l.c1, l.c2)}).second);
  }
}

// The solution is untangled by the game's own rules: the count finds no pair
// in it, and the colouring no red line (a line is red when it crosses another
// as segment 1, so each pair is judged in both orders).
void ExpectSolutionUntangled() {
  const std::vector<Circle>& at = Game.SolutionCircles;
  const std::vector<Line>& lines = Game.Lines;
  std::string list;
  EXPECT_EQ(CountCrossingsAllPairs(at, lines, list), 0);
  EXPECT_EQ(list, "");
  for (int32_t i = 1; i <= UpperBound(lines); ++i) {
    for (int32_t j = i + 1; j <= UpperBound(lines); ++j) {
      SCOPED_TRACE(testing::Message() << "lines " << i << " and " << j);
      const Circle p1 = at[lines[i].c1], p2 = at[lines[i].c2];
      const Circle p3 = at[lines[j].c1], p4 = at[lines[j].c2];
      EXPECT_EQ(LINESCRO(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y), 0);
      EXPECT_EQ(LINESCRO(p3.x, p3.y, p4.x, p4.y, p1.x, p1.y, p2.x, p2.y), 0);
    }
  }
}

void ExpectWithin(const std::vector<Circle>& circles, int32_t xFrom, int32_t xTo, int32_t yFrom,
                  int32_t yTo) {
  for (int32_t i = 1; i <= UpperBound(circles); ++i) {
    SCOPED_TRACE(testing::Message() << "circle " << i);
    EXPECT_GE(circles[i].x, std::min(xFrom, xTo));
    EXPECT_LE(circles[i].x, std::max(xFrom, xTo));
    EXPECT_GE(circles[i].y, std::min(yFrom, yTo));
    EXPECT_LE(circles[i].y, std::max(yFrom, yTo));
  }
}

TEST_F(Generation, EveryDifficultyOverManySeeds) {
  for (const Difficulty& d : Difficulties) {
    for (int seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(testing::Message() << d.circleCount << " circles, seed " << seed);
      Use(d);
      SeedRandom(seed);
      BUILDCIR(0);

      ASSERT_EQ(UpperBound(Game.Circles), d.circleCount);
      ASSERT_EQ(UpperBound(Game.SolutionCircles), d.circleCount);
      EXPECT_EQ(Game.SolutionLines, Game.Lines);
      ExpectLinesJoinDistinctCircles();
      // Either every attempt was made or the lines asked for are there.
      // Five circles have only ten pairs, so Easy always makes every attempt.
      EXPECT_LE(UpperBound(Game.Lines), d.lineCount);
      if (UpperBound(Game.Lines) < d.lineCount) {
        EXPECT_EQ(Game.LoopCount, Game.MaxLoopCount);
      } else {
        EXPECT_LE(Game.LoopCount, Game.MaxLoopCount);
      }
      if (d.circleCount == 5) {
        EXPECT_LE(UpperBound(Game.Lines), 10);
        EXPECT_EQ(Game.LoopCount, Game.MaxLoopCount);
      }
      ExpectSolutionUntangled();
      ExpectWithin(Game.SolutionCircles, 20, 720, 80, 720);
      ExpectWithin(Game.Circles, 20, 720, 80, 720);
      EXPECT_NE(Game.Circles, Game.SolutionCircles);
      // The board handed over has a crossing, and CrossList describes it.
      const std::string list = Game.CrossList;
      EXPECT_GE(GETCROSS(), 1);
      EXPECT_EQ(Game.CrossList, list);
    }
  }
}

// A candidate line is kept only when neither pairing of the two segments
// finds a crossing: OVERLAPS (the candidate first) and COUNTED (the placed
// line first, as the count pairs them). The near boards come from puzzles the
// generator once made with the candidate's test alone: an end of the later
// line within a pixel of the earlier line's body, kept, and then counted as a
// crossing in the very solution.
TEST_F(Generation, RefusesACandidateThatEitherPairingFindsCrossing) {
  struct Case {
    const char* name;
    Circle placed1, placed2;  // line 1, from circle 1 to circle 2
    Circle third, fourth;     // circles 3 and 4
    Line candidate;
    int32_t overlaps, counted;
  };
  const Case cases[] = {
      {"the candidate ends exactly on the placed line's body",
       {333, 581},
       {53, 287},
       {117, 665},
       {73, 308},
       {3, 4},
       0,
       1},
      {"the same, drawn from that end", {333, 581}, {53, 287}, {117, 665}, {73, 308}, {4, 3}, 0, 1},
      {"the candidate ends a third of a pixel beside the body",
       {30, 307},
       {387, 704},
       {350, 461},
       {240, 541},
       {3, 4},
       0,
       1},
      {"the candidate starts a fourteenth of a pixel beside it",
       {146, 509},
       {631, 649},
       {170, 516},
       {550, 310},
       {3, 4},
       0,
       1},
      {"the candidate ends 0.29 px beside it",
       {446, 480},
       {655, 647},
       {656, 415},
       {622, 621},
       {3, 4},
       0,
       1},
      {"the placed line ends on the candidate's body",
       {200, 100},
       {200, 300},
       {0, 300},
       {400, 300},
       {3, 4},
       1,
       0},
      {"the bodies cross", {100, 100}, {300, 300}, {100, 300}, {300, 100}, {3, 4}, 1, 1},
      {"they share a circle", {100, 100}, {300, 300}, {100, 300}, {0, 0}, {2, 3}, 0, 0},
      {"collinear and overlapping", {0, 0}, {100, 0}, {50, 0}, {150, 0}, {3, 4}, 0, 0},
      {"apart", {100, 100}, {300, 100}, {100, 300}, {300, 300}, {3, 4}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game.Circles = {{}, c.placed1, c.placed2, c.third, c.fourth};
    Game.Lines = {{}, {1, 2}};
    EXPECT_EQ(OVERLAPS(c.candidate.c1, c.candidate.c2, 1), c.overlaps);
    EXPECT_EQ(COUNTED(c.candidate.c1, c.candidate.c2, 1), c.counted);
    // COUNTED is the count's own judgement of the board with the candidate
    // placed after the line, and OVERLAPS the colour of the candidate.
    Game.Lines.push_back(c.candidate);
    std::string list;
    EXPECT_EQ(CountCrossingsAllPairs(Game.Circles, Game.Lines, list), c.counted);
    const Circle from = Game.Circles[static_cast<size_t>(c.candidate.c1)];
    const Circle to = Game.Circles[static_cast<size_t>(c.candidate.c2)];
    EXPECT_EQ(LineColourAllPairs(Game.Circles, Game.Lines, 2, from.x, from.y, to.x, to.y),
              c.overlaps != 0 ? 0x0000FF : 0xFF0000);
    // Neither test looks beyond the lines it is given.
    EXPECT_EQ(OVERLAPS(c.candidate.c1, c.candidate.c2, 0), 0);
    EXPECT_EQ(COUNTED(c.candidate.c1, c.candidate.c2, 0), 0);
  }
}

TEST_F(Generation, StopsAtOnceWhenTheLinesAskedForAreReached) {
  Game.CircleCount = 12;
  Game.LineCount = 5;
  for (int seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    SeedRandom(seed);
    BUILDCIR(0);
    EXPECT_EQ(UpperBound(Game.Lines), 5);
    EXPECT_LT(Game.LoopCount, Game.MaxLoopCount);
    ExpectLinesJoinDistinctCircles();
  }
}

TEST_F(Generation, TheSameSeedBuildsTheSamePuzzle) {
  Use(Difficulties[2]);
  SeedRandom(777.5);
  BUILDCIR(0);
  const GameState first = Game;
  SeedRandom(777.5);
  BUILDCIR(0);
  EXPECT_EQ(Game.SolutionCircles, first.SolutionCircles);
  EXPECT_EQ(Game.Lines, first.Lines);
  EXPECT_EQ(Game.Circles, first.Circles);
  EXPECT_EQ(Game.LoopCount, first.LoopCount);
}

TEST_F(Generation, LeavesTheGameCountersAlone) {
  Game.Ticks = 17;
  Game.Clicks = 4;
  Game.DragCircle = 3;
  BUILDCIR(1);
  EXPECT_EQ(Game.Ticks, 17);
  EXPECT_EQ(Game.Clicks, 4);
  EXPECT_EQ(Game.DragCircle, 3);
}

TEST_F(Generation, ScrambleDrawsFromItsRangesEvenWhenReversed) {
  struct Board {
    int32_t width, height, r;
    int32_t xFrom, xTo, yFrom, yTo;
  };
  const Board boards[] = {
      {800, 800, 20, 20, 720, 80, 720},
      {60, 100, 20, 20, -20, 80, 20},  // too small: both ranges run backwards
      {100, 160, 20, 20, 20, 80, 80},  // exactly 5 R by 8 R: one place only
      {800, 600, 0, 0, 800, 0, 600},
      {800, 600, -10, -10, 840, -40, 640},
      {800, 600, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN},
  };
  for (const Board& b : boards) {
    SCOPED_TRACE(testing::Message() << b.width << " x " << b.height << ", R " << b.r);
    headless::SetClientSize(b.width, b.height);
    Game.R = b.r;
    Game.Circles = FreshArray<Circle>(200);
    SeedRandom(5);
    SCRAMBLE();
    ExpectWithin(Game.Circles, b.xFrom, b.xTo, b.yFrom, b.yTo);
    EXPECT_EQ(Game.Circles[0], Circle{});
    // An ordinary range is spread over, not stuck at one place.
    if (b.r == 20 && b.width == 800) {
      std::set<int32_t> xs, ys;
      for (const Circle& c : Game.Circles) xs.insert(c.x), ys.insert(c.y);
      EXPECT_GT(xs.size(), 100u);
      EXPECT_GT(ys.size(), 100u);
    }
  }
}

TEST_F(Generation, BoundedScrambleEndsWhereNoLinesCanCross) {
  struct Graph {
    const char* name;
    std::vector<Line> lines;
  };
  const Graph graphs[] = {
      {"no lines", {{}}},
      {"one line", {{}, {1, 2}}},
      {"a star", {{}, {1, 2}, {1, 3}, {4, 1}, {1, 5}}},
      {"a triangle", {{}, {1, 2}, {2, 3}, {3, 1}}},
  };
  for (const Graph& g : graphs) {
    SCOPED_TRACE(g.name);
    Game.Circles = {{}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    Game.Lines = g.lines;
    SeedRandom(9);
    EXPECT_EQ(ScrambleUntilCrossed(), 0);
    EXPECT_EQ(Game.CrossList, "");
    // The board is still scrambled once.
    ExpectWithin(Game.Circles, 20, 720, 80, 720);
  }
}

TEST_F(Generation, BoundedScrambleGoesOnUntilLinesCross) {
  // Two lines on four circles cross in about one scramble of three.
  for (int seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Game.Circles = FreshArray<Circle>(4);
    Game.Lines = {{}, {1, 2}, {3, 4}};
    SeedRandom(seed);
    EXPECT_EQ(ScrambleUntilCrossed(), 1);
    EXPECT_EQ(Game.CrossList, " 1 2");
  }
}

TEST_F(Generation, BuildsAgainWhenNoTwoLinesCanCross) {
  // Two lines on four circles share a circle four times in five; a new graph
  // is built then, so most boards end with a crossing (one in five without).
  Game.CircleCount = 4;
  Game.LineCount = 2;
  int crossed = 0;
  for (int seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    BUILDCIR(0);
    crossed += GETCROSS() > 0;
  }
  EXPECT_GT(crossed, 50);
}

TEST_F(Generation, HandsOverBoardsThatCanNeverCross) {
  struct Case {
    const char* name;
    int32_t circles, width, height;
  };
  const Case cases[] = {
      {"two circles: one line at most", 2, 800, 800},
      {"three circles: a triangle at most", 3, 800, 800},
      // Every circle gets x = R, so all lines are collinear.
      {"a board exactly 5 R wide", 8, 100, 800},
      {"a board exactly 8 R high", 8, 800, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::SetClientSize(c.width, c.height);
    Game.CircleCount = c.circles;
    Game.LineCount = 20;
    SeedRandom(3);
    BUILDCIR(0);
    EXPECT_EQ(UpperBound(Game.Circles), c.circles);
    ExpectLinesJoinDistinctCircles();
    EXPECT_EQ(GETCROSS(), 0);
  }
}

TEST_F(Generation, OddSettingsNeitherCrashNorHang) {
  struct Settings {
    int32_t circleCount, lineCount, maxLoopCount, r;
    int32_t circles;  // circles the board gets
  };
  const Settings cases[] = {
      {0, 12, 10000, 20, 0},
      {-7, 12, 10000, 20, 0},
      {INT32_MIN, INT32_MIN, INT32_MIN, 20, 0},
      {1, 12, 10000, 20, 1},
      {5, -3, 10000, 20, 5},
      {5, 12, 0, 20, 5},
      {5, 12, -1, 20, 5},
      {5, 12, 10000, 0, 5},
      {5, 12, 10000, -20, 5},
      {8, 20, 10000, INT32_MAX, 8},
      {8, 20, 10000, INT32_MIN, 8},
      {12, INT32_MAX, INT32_MAX, 20, 12},
      {1000, 3000, 10000, 20, 1000},
      // More than any board is given: the generation stops at its limit.
      {INT32_MAX, INT32_MAX, INT32_MAX, 20, 1000},
  };
  for (const Settings& s : cases) {
    SCOPED_TRACE(testing::Message()
                 << "CircleCount " << s.circleCount << ", LineCount " << s.lineCount
                 << ", MaxLoopCount " << s.maxLoopCount << ", R " << s.r);
    Game.CircleCount = s.circleCount;
    Game.LineCount = s.lineCount;
    Game.MaxLoopCount = s.maxLoopCount;
    Game.R = s.r;
    SeedRandom(11);
    BUILDCIR(1);

    EXPECT_EQ(Game.CircleCount, s.circleCount);
    EXPECT_EQ(Game.LineCount, s.lineCount);
    EXPECT_EQ(Game.MaxLoopCount, s.maxLoopCount);
    EXPECT_EQ(Game.R, s.r);
    EXPECT_EQ(UpperBound(Game.Circles), s.circles);
    EXPECT_EQ(UpperBound(Game.SolutionCircles), s.circles);
    EXPECT_LE(UpperBound(Game.Lines), std::max(s.lineCount, 0));
    EXPECT_LE(Game.LoopCount, std::max(s.maxLoopCount, 0));
    if (s.circles < 2 || s.lineCount <= 0 || s.maxLoopCount <= 0) {
      EXPECT_EQ(UpperBound(Game.Lines), 0);
    }
    ExpectLinesJoinDistinctCircles();
  }
}

// The pause and the automatic save go through the actions the shell hands
// the core (core/actions.h); here they are the test's own, which note what the
// board was when they were called.
std::vector<std::string> calls;
std::vector<Circle> drawnBoard;

void NoteDrawing() {
  calls.push_back("draw");
  drawnBoard = Game.Circles;
}
void NoteSave() {
  calls.push_back("save");
  drawnBoard = Game.Circles;
}

class GenerationActions : public Generation {
 protected:
  void SetUp() override {
    Generation::SetUp();
    calls.clear();
    CoreActions actions;
    actions.drawGame = NoteDrawing;
    actions.saveGame = NoteSave;
    SetCoreActions(actions);
  }
  void TearDown() override { SetCoreActions({}); }
};

TEST_F(GenerationActions, PauseDrawsTheUntangledBoardBeforeItsMessage) {
  for (int32_t showPause : {0, 1, -1}) {
    SCOPED_TRACE(testing::Message() << "ShowPause " << showPause);
    Game.ShowPause = showPause;
    calls.clear();
    headless::ClearLog();
    SeedRandom(21);
    BUILDCIR(0);
    if (showPause == 0) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(headless::CountLog("MessageBoxOk Pre-Scramble Graph"), 0);
    } else {
      EXPECT_EQ(calls, std::vector<std::string>{"draw"});
      EXPECT_EQ(drawnBoard, Game.SolutionCircles);
      EXPECT_NE(drawnBoard, Game.Circles);
      EXPECT_EQ(headless::Log(), std::vector<std::string>{"MessageBoxOk Pre-Scramble Graph"});
    }
  }
}

TEST_F(GenerationActions, SavesOnlyCommandedGamesWithAutoSaveOn) {
  struct Case {
    int32_t allowSave, autoSave;
    bool saved;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, false},
                        {1, 1, true},  {1, 7, true},  {2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AllowSave " << c.allowSave << ", AutoSave " << c.autoSave);
    calls.clear();
    Game.AutoSave = c.autoSave;
    BUILDCIR(c.allowSave);
    EXPECT_EQ(calls, c.saved ? std::vector<std::string>{"save"} : std::vector<std::string>{});
    // What is saved is the new puzzle, as scrambled.
    if (c.saved) {
      EXPECT_EQ(drawnBoard, Game.Circles);
    }
  }
}

}  // namespace
