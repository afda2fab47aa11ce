// The text overlays: their texts, their places on large and narrow client
// areas, the crossover rows and the recount at every drawing.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "view/board.h"
#include "view/overlays.h"

namespace drawing {
namespace {

using OverlayTest = DrawingTest;

struct ClientCase {
  int32_t width, height;
  std::vector<Placed> texts;
};

class OverlayPlaces : public DrawingTest, public testing::WithParamInterface<ClientCase> {};

TEST_P(OverlayPlaces, StandAtTheEdgesOfTheClientArea) {
  const ClientCase& c = GetParam();
  headless::SetClientSize(c.width, c.height);
  SetBoard({{10, 10}, {20, 20}}, {{1, 2}});
  Game.ShowStats = 1;
  Game.ShowTime = 1;
  Game.Clicks = 37;
  Game.Ticks = 51;
  Game.StatusText = "Records reset!";
  DISPLAYE();
  EXPECT_EQ(Texts(), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    ClientSizes, OverlayPlaces,
    testing::Values(ClientCase{800,
                               800,
                               {{"Nodes:  2    Lines:  1    CrossOvers:  0", 10, 0},
                                {"37 clicks", 650, 720},
                                {"12.75s", 650, 760},
                                {"Records reset!", 10, 750}}},
                    // Narrower than 150 pixels: the clock starts left of the surface.
                    ClientCase{100,
                               60,
                               {{"Nodes:  2    Lines:  1    CrossOvers:  0", 10, 0},
                                {"37 clicks", -50, -20},
                                {"12.75s", -50, 20},
                                {"Records reset!", 10, 10}}}));

TEST_F(OverlayTest, ClientAreaIsReadAtEveryDrawing) {
  Game.ShowTime = 1;
  DISPLAYE();
  headless::SetClientSize(400, 300);
  DISPLAYE();
  EXPECT_EQ(Texts(), (std::vector<Placed>{{"0 clicks", 650, 720},
                                          {"0.00s", 650, 760},
                                          {"0 clicks", 250, 220},
                                          {"0.00s", 250, 260}}));
}

TEST_F(OverlayTest, StatusLineAloneWhenEveryOverlayIsOff) {
  Game.CrossList = " 1 2";
  Game.StatusText = "Graph solved!";
  DISPLAYE();
  EXPECT_EQ(Texts(), (std::vector<Placed>{{"Graph solved!", 10, 750}}));
  headless::ClearRasterOps();
  Game.StatusText.clear();
  DISPLAYE();
  EXPECT_TRUE(headless::RasterOps().empty());
}

struct RowsCase {
  bool small;
  int32_t charWidth;
  std::string list;
  std::vector<Placed> texts;
};

class CrossoverRows : public DrawingTest, public testing::WithParamInterface<RowsCase> {};

TEST_P(CrossoverRows, StepByTheWidthOfX) {
  const RowsCase& c = GetParam();
  UseSmallFont(c.small);
  // The height differs from the width so that a pitch taken from it shows.
  headless::SetTextMetrics(c.charWidth, 31, 24);
  Game.CrossList = c.list;
  DISPLAYC();
  EXPECT_EQ(Texts(), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    BothFonts, CrossoverRows,
    testing::Values(
        RowsCase{false, 10, " 2 7", {{"CrossOvers:", 10, 60}, {" 2 7", 10, 100}}},
        RowsCase{true,
                 10,
                 " 1 2\r\n 1 3\r\n 2 3",
                 {{"CrossOvers:", 10, 30}, {" 1 2", 10, 50}, {" 1 3", 10, 70}, {" 2 3", 10, 90}}},
        RowsCase{
            false,
            7,
            " 1 5\r\n 2 7\r\n 9 12",
            {{"CrossOvers:", 10, 60}, {" 1 5", 10, 100}, {" 2 7", 10, 127}, {" 9 12", 10, 154}}},
        // No crossings: no heading, and the one empty row draws nothing.
        RowsCase{false, 10, "", {}}));

TEST_F(OverlayTest, CrossoverRowsRunPastTheBottomUncut) {
  headless::SetClientSize(200, 200);
  std::string list;
  for (int i = 1; i <= 12; ++i) list += (i > 1 ? "\r\n" : "") + std::to_string(i);
  Game.CrossList = list;
  DISPLAYC();
  std::vector<Placed> texts = Texts();
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts.back(), (Placed{"12", 10, 100 + 30 * 11}));
}

TEST_F(OverlayTest, CrossoverRowsStopAtTheBottomOfASizedSurface) {
  // Rows from y = 100 in steps of 30: on a surface 250 high the rows at 100,
  // 130, ..., 220 can show and the row at 250 and every later one cannot.
  headless::SetClientSize(200, 250);
  SurfaceResize(200, 250);
  std::string list;
  for (int i = 1; i <= 400; ++i) list += (i > 1 ? "\r\n" : "") + std::to_string(i);
  Game.CrossList = list;
  DISPLAYC();
  std::vector<Placed> texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts.back(), (Placed{"5", 10, 220}));
  EXPECT_EQ(Game.CrossList, list);
}

}  // namespace
}  // namespace drawing
