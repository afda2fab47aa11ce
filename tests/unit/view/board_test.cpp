// The board drawing read back from the recording surface: the order of the
// operations, the places of circles and numbers, colours, hidden circles, the
// empty board, lines with impossible circle numbers, unattached threads and
// drawings from two threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "drawing_fixture.h"
#include "view/board.h"

namespace drawing {
namespace {

using BoardTest = DrawingTest;

// The expected order puts lines beneath circles, so a circle covers the line ends at its centre.
// Each number directly follows the line or circle it belongs to, and the statistics come last,
// before the one Show.
TEST_F(BoardTest, DrawsBackgroundLinesCirclesThenOverlaysAndShowsOnce) {
  SetBoard({{100, 100}, {300, 100}}, {{1, 2}});
  Game.R = 20;
  Game.ShowLNumbers = 1;
  Game.ShowCNumbers = 1;
  Game.ShowStats = 1;
  DRAWGAME();

  EXPECT_EQ(Kinds(),
            (std::vector<Kind>{Kind::Clear, Kind::Line, Kind::Text, Kind::Ellipse, Kind::Text,
                               Kind::Ellipse, Kind::Text, Kind::Text, Kind::Show}));
  std::vector<Op> ops = headless::RasterOps();
  // Guards the fixed indexes used below.
  ASSERT_EQ(ops.size(), 9u);
  EXPECT_EQ(ops[0].colour, BoardGrey);
  // The line runs from centre to centre and is not shortened by the radius.
  EXPECT_EQ((std::vector<int32_t>{ops[1].x1, ops[1].y1, ops[1].x2, ops[1].y2}),
            (std::vector<int32_t>{100, 100, 300, 100}));
  EXPECT_EQ(ops[1].width, 3);
  EXPECT_EQ(ops[3].colour, Black);
  EXPECT_EQ(ops[3].fill, CircleFill);
  EXPECT_EQ(ops[3].width, 3);
  EXPECT_EQ(ops[2].text, " 1");  // line number
  EXPECT_EQ(ops[4].text, " 1");  // circle numbers
  EXPECT_EQ(ops[6].text, " 2");
  EXPECT_EQ(ops[7].text.rfind("Nodes: ", 0), 0u);
  // A text without a background leaves the drawing visible between its letters.
  for (const Op& text : OpsOf(Kind::Text)) {
    EXPECT_EQ(text.colour, Black);
    EXPECT_FALSE(text.background.has_value());
  }
}

// One font and radius, with the text and position expected for the number.
struct CirclePlace {
  bool small;
  int32_t r;
  Placed number;  // circle 3 at (100, 100)
};

class CircleNumberPlace : public DrawingTest, public testing::WithParamInterface<CirclePlace> {};

TEST_P(CircleNumberPlace, FollowsTheFontAndRadius) {
  const CirclePlace& c = GetParam();
  UseSmallFont(c.small);
  // The first two circles only take up numbers 1 and 2, so that the measured one is number 3.
  SetBoard({{0, 0}, {0, 0}, {100, 100}}, {});
  Game.R = c.r;
  Game.ShowCNumbers = 1;
  DRAWGAME();

  std::vector<Op> ellipses = OpsOf(Kind::Ellipse);
  ASSERT_EQ(ellipses.size(), 3u);
  // An ellipse is given by its bounding box, the centre plus and minus R: for R = 20 that is 80 to
  // 120 both ways.
  const Op& box = ellipses[2];
  EXPECT_EQ((std::vector<int32_t>{box.x1, box.y1, box.x2, box.y2}),
            (std::vector<int32_t>{100 - c.r, 100 - c.r, 100 + c.r, 100 + c.r}));
  std::vector<Placed> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], c.number);
}

// With the large font, R = 20 gives 100 - 20 = 80 and 100 - 14 = 86. With the small one, R = 5
// gives 97.5, which goes to 98, and R = 21 gives 89.5, which goes to 90: the even neighbour in
// both cases.
INSTANTIATE_TEST_SUITE_P(BothFonts, CircleNumberPlace,
                         testing::Values(
                             // 20 points: (x - R, y - 0.7 R), the 0.7 held as a float.
                             CirclePlace{false, 20, {" 3", 80, 86}},
                             // 100 - 5 x 0.69999999 is 96.50000006: just above the half, so 97.
                             CirclePlace{false, 5, {" 3", 95, 97}},
                             // 12 points: (x - R / 2, y - R / 2) in reals, halves to even.
                             CirclePlace{true, 20, {" 3", 90, 90}},
                             CirclePlace{true, 5, {" 3", 98, 98}},
                             CirclePlace{true, 21, {" 3", 90, 90}}));

// Two circle centres and the place expected for the number of the line between them.
struct LinePlace {
  bool small;
  Circle from, to;
  Placed number;  // line 1
};

class LineNumberPlace : public DrawingTest, public testing::WithParamInterface<LinePlace> {};

TEST_P(LineNumberPlace, StandsAtTheRealMidpoint) {
  const LinePlace& c = GetParam();
  UseSmallFont(c.small);
  SetBoard({c.from, c.to}, {{1, 2}});
  Game.ShowLNumbers = 1;
  // With circles hidden and their numbers off, the line's number is the only text, so the whole
  // list can be compared.
  Game.HideCircles = 1;
  DRAWGAME();
  EXPECT_EQ(Texts(), std::vector<Placed>{c.number});
}

// The small font puts the number at the midpoint itself, the large one 10 less each way: (1.5,
// 0.5) becomes (-8.5, -9.5) and rounds to (-8, -10). In the last case the x sum is 4294967292,
// beyond int32_t, and half of it is 2147483646.
INSTANTIATE_TEST_SUITE_P(BothFonts, LineNumberPlace,
                         testing::Values(
                             // (150.5, 200) less 10 each way: 140.5 goes to 140.
                             LinePlace{false, {100, 100}, {201, 300}, {" 1", 140, 190}},
                             LinePlace{true, {100, 100}, {201, 300}, {" 1", 150, 200}},
                             // (1.5, 0.5): halves to the even neighbour both ways.
                             LinePlace{true, {0, 0}, {3, 1}, {" 1", 2, 0}},
                             LinePlace{false, {0, 0}, {3, 1}, {" 1", -8, -10}},
                             // A sum of two far centres must not wrap round.
                             LinePlace{true,
                                       {2147483647, 2147483647},
                                       {2147483645, 2147483647},
                                       {" 1", 2147483646, 2147483647}}));

TEST_F(BoardTest, HiddenCirclesStillShowTheirNumbers) {
  SetBoard({{100, 100}, {200, 50}}, {{1, 2}});
  Game.R = 20;
  Game.HideCircles = 1;
  Game.ShowCNumbers = 1;
  DRAWGAME();
  EXPECT_TRUE(OpsOf(Kind::Ellipse).empty());
  EXPECT_EQ(OpsOf(Kind::Line).size(), 1u);
  // The numbers keep the places they have with visible circles: 200 - 20 = 180 and 50 - 14 = 36
  // for the second.
  EXPECT_EQ(Texts(), (std::vector<Placed>{{" 1", 80, 86}, {" 2", 180, 36}}));
}

// Hiding circles does not hide the lines that join them.
TEST_F(BoardTest, CirclesHiddenAndNumbersOffDrawOnlyLines) {
  SetBoard({{100, 100}, {200, 50}}, {{1, 2}});
  Game.R = 20;
  Game.HideCircles = 1;
  DRAWGAME();
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Clear, Kind::Line, Kind::Show}));
}

TEST_F(BoardTest, EmptyBoardIsTheBackgroundAndTheOverlays) {
  Game.ShowStats = 1;
  DRAWGAME();
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Clear, Kind::Text, Kind::Show}));
  EXPECT_EQ(Texts(), (std::vector<Placed>{{"Nodes:  0    Lines:  0    CrossOvers:  0", 10, 0}}));

  // Empties the recording so that the second drawing is judged alone.
  headless::ClearRasterOps();
  Game.ShowStats = 0;
  DRAWGAME();
  // Even with nothing to draw, the background is cleared and shown, which wipes whatever stood
  // there before.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Clear, Kind::Show}));
}

TEST_F(BoardTest, SkipsLinesWhoseCirclesAreNotOnTheBoard) {
  SetBoard({{10, 10}, {50, 60}}, {{1, 2}, {1, 7}, {-1, 2}, {2, 1}, {3, 1}});
  Game.ShowLNumbers = 1;
  Game.SmallFont = 1;
  Game.HideCircles = 1;
  DRAWGAME();

  std::vector<Op> lines = OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  // The fourth line is {2, 1}, so it is drawn from circle 2 to circle 1; the ends are not sorted.
  EXPECT_EQ((std::vector<int32_t>{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
            (std::vector<int32_t>{50, 60, 10, 10}));
  // The lines keep their own numbers.
  EXPECT_EQ(Texts(), (std::vector<Placed>{{" 1", 30, 35}, {" 4", 30, 35}}));
}

TEST_F(BoardTest, DrawsNothingOnAThreadThatNeverAttached) {
  SetBoard({{100, 100}, {200, 50}}, {{1, 2}});
  Game.R = 20;
  Game.ShowStats = 1;
  Game.StatusText = "Graph solved!";
  // This thread draws without calling SurfaceAttach first, unlike the worker in the next test.
  std::thread([] { DRAWGAME(); }).join();
  // Not even a Clear is recorded, although the board, the statistics and a status text were all
  // there to draw.
  EXPECT_TRUE(headless::RasterOps().empty());
}

TEST_F(BoardTest, DrawingsFromTwoThreadsNeverInterleave) {
  std::vector<Circle> circles;
  std::vector<Line> lines;
  for (int32_t i = 0; i < 12; ++i) circles.push_back({40 * i, 300 - 20 * i});
  // The remainders keep both ends within 1 to 12; i = 1 gives {2, 7}. No line joins a circle to
  // itself, since that would need 4i + 1 to be a multiple of 12, and it is odd.
  for (int32_t i = 1; i <= 30; ++i) lines.push_back({1 + i % 12, 1 + (i * 5 + 1) % 12});
  SetBoard(circles, lines);
  // The numbers and overlays make each drawing many operations long, giving the two threads more
  // chances to mix.
  Game.R = 20;
  Game.ShowCNumbers = 1;
  Game.ShowLNumbers = 1;
  Game.ShowStats = 1;
  Game.ShowCrossList = 1;

  constexpr int drawings = 100;
  std::thread worker([] {
    // Attachment belongs to the thread, so the worker has to attach for itself or its drawings
    // would record nothing.
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    for (int i = 0; i < drawings; ++i) DRAWGAME();
  });
  for (int i = 0; i < drawings; ++i) DRAWGAME();
  // Both threads must be done before the recording is read.
  worker.join();

  // Each drawing is one unbroken run from its Clear to its Show.
  std::vector<Kind> kinds = Kinds();
  // front() and back() below need at least one element.
  ASSERT_FALSE(kinds.empty());
  // Every drawing of both threads has to arrive, none dropped because the other thread was busy.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Clear), 2 * drawings);
  EXPECT_EQ(kinds.front(), Kind::Clear);
  EXPECT_EQ(kinds.back(), Kind::Show);
  for (size_t i = 1; i < kinds.size(); ++i) {
    // A drawing that began inside another would put its Clear after a Line, Text or Ellipse
    // instead of a Show.
    if (kinds[i] == Kind::Clear) {
      ASSERT_EQ(kinds[i - 1], Kind::Show) << "at op " << i;
    }
  }
}

}  // namespace
}  // namespace drawing
