// The handler's own events: start-up, the drag, the release check, the clock
// and the context menu.
#include <fstream>

#include "shell_fixture.h"

namespace {

using Kind = headless::RasterOp::Kind;

// Index of the first log line equal to `line`, or -1.
int LogIndex(const std::string& line) {
  const std::vector<std::string> log = headless::Log();
  auto it = std::find(log.begin(), log.end(), line);
  return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

void WriteSettings(const std::string& lines) {
  std::ofstream file("vennix.ini", std::ios::binary);
  file << "[All]\r\n" << lines;
}

using InitialiseTest = ShellTest;

TEST_F(InitialiseTest, StartsFromTheLoadedSettingsWithThePauseOff) {
  WriteSettings(
      "Left=50\r\nTop=60\r\nCircleCount=8\r\nLineCount=20\r\nShowPause=1\r\nShowStats=0\r\n"
      "ShowCNumbers=1\r\nSmallFont=1\r\nAutoSave=1\r\n");

  EXPECT_EQ(Send(WM_INITDIALOG), 0);

  // Voice, timer, settings (which place the window), then the menu.
  const int voice = LogIndex("VoiceCreate");
  const int timer = LogIndex("TimerStart 523 250");
  const int placed = LogIndex("WindowMoveTo 50 60");
  const int menu = LogIndex("MenuCreate");
  ASSERT_GE(voice, 0);
  EXPECT_LT(voice, timer);
  EXPECT_LT(timer, placed);
  EXPECT_LT(placed, menu);
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  EXPECT_EQ(headless::Accelerators().size(), 14u);

  // The marks follow the loaded settings, except the pause, which is forced off.
  EXPECT_EQ(Game.ShowPause, 0);
  EXPECT_EQ(Mark(IDM_PAUSE), 0);
  EXPECT_EQ(Mark(IDM_MEDIUM), MFS_CHECKED);
  EXPECT_EQ(Mark(IDM_EASY), 0);
  EXPECT_EQ(Mark(IDM_CNUMBERS), MFS_CHECKED);
  EXPECT_EQ(Mark(IDM_STATS), 0);
  EXPECT_EQ(Mark(IDM_SMALLFONT), MFS_CHECKED);

  // The small font is selected before the surface is fitted; the fit draws an
  // empty board, then the first puzzle is drawn.
  const std::vector<headless::RasterOp> ops = headless::RasterOps();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front().kind, Kind::SelectFont);
  EXPECT_EQ(ops.front().points, 12);
  auto resize =
      std::find_if(ops.begin(), ops.end(), [](auto& op) { return op.kind == Kind::Resize; });
  ASSERT_NE(resize, ops.end());
  auto firstShow = std::find_if(resize, ops.end(), [](auto& op) { return op.kind == Kind::Show; });
  ASSERT_NE(firstShow, ops.end());
  EXPECT_EQ(std::count_if(resize, firstShow, [](auto& op) { return op.kind == Kind::Ellipse; }), 0);
  EXPECT_EQ(ops.back().kind, Kind::Show);
  EXPECT_EQ(std::count_if(firstShow, ops.end(), [](auto& op) { return op.kind == Kind::Ellipse; }),
            8);
  EXPECT_EQ(UpperBound(Game.Circles), 8);

  // The first game is never saved, AutoSave or not; the counters stay at 0.
  EXPECT_FALSE(Exists("zcircles.dat"));
  EXPECT_EQ(LogIndex("MessageBoxOk Pre-Scramble Graph"), -1);
  EXPECT_EQ(Game.Clicks, 0);
  EXPECT_EQ(Game.Ticks, 0);
}

TEST_F(InitialiseTest, SeedsThePuzzleFromTheTimeOfDay) {
  auto firstPuzzle = [](double timeOfDay) {
    headless::Reset();
    ResetGameState();
    headless::SetTimeOfDay(timeOfDay);
    Send(WM_INITDIALOG);
    return Game.Circles;
  };
  const std::vector<Circle> morning = firstPuzzle(30000.125);
  EXPECT_EQ(firstPuzzle(30000.125), morning);
  EXPECT_NE(firstPuzzle(30001.5), morning);
}

using DragTest = ShellTest;

struct OffsetCase {
  Circle centre;
  uint16_t pressX, pressY;
  int32_t dx, dy;
  uint16_t moveX, moveY;
};

// Presses anywhere within the radius; the halves of the point are unsigned,
// so a board wider than 32767 pixels still works.
class PressOffsetTest : public ShellTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PressOffsetTest, KeepsTheOffsetOfThePress) {
  const OffsetCase& c = GetParam();
  SquareBoard(true);
  Game.Circles[2] = c.centre;
  headless::ClearRasterOps();

  Press(c.pressX, c.pressY);
  EXPECT_EQ(Game.DragCircle, 2);
  EXPECT_EQ(Game.DragDX, c.dx);
  EXPECT_EQ(Game.DragDY, c.dy);
  EXPECT_EQ(Game.Clicks, 1);
  // The press neither moves the circle nor draws.
  EXPECT_EQ(Game.Circles[2], c.centre);
  EXPECT_FALSE(Drawn());

  Move(c.moveX, c.moveY);
  EXPECT_EQ(Game.Circles[2], (Circle{c.moveX + c.dx, c.moveY + c.dy}));
  EXPECT_TRUE(Drawn());
  Release();
  EXPECT_EQ(Game.DragCircle, 2);  // kept after the release
}

INSTANTIATE_TEST_SUITE_P(Points, PressOffsetTest,
                         ::testing::Values(OffsetCase{{300, 100}, 310, 105, -10, -5, 200, 250},
                                           OffsetCase{{300, 100}, 300, 100, 0, 0, 0, 0},
                                           OffsetCase{
                                               {40000, 50000}, 39990, 50015, 10, -15, 41000, 100}));

TEST_F(DragTest, PressOnEmptyBoardDragsNothing) {
  SquareBoard(true);
  const std::vector<Circle> before = Game.Circles;
  Press(300, 100);
  Game.Clicks = 3;
  Press(200, 200);
  EXPECT_EQ(Game.DragCircle, 0);
  EXPECT_EQ(Game.Clicks, 3);
  headless::ClearRasterOps();
  Move(250, 250);
  EXPECT_EQ(Game.Circles, before);
  EXPECT_FALSE(Drawn());
}

TEST_F(DragTest, MovesDragOnlyWithTheLeftButtonHeld) {
  // Button state bits: 0 none, 2 right button, 8 Ctrl, 9 Ctrl with the left.
  const struct {
    uintptr_t buttons;
    bool drags;
  } cases[] = {{0, false}, {2, false}, {8, false}, {9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    SquareBoard(true);
    Press(100, 100);
    headless::ClearRasterOps();
    Move(150, 160, c.buttons);
    EXPECT_EQ(Game.Circles[1], c.drags ? (Circle{150, 160}) : (Circle{100, 100}));
    EXPECT_EQ(Drawn(), c.drags);
  }
}

TEST_F(DragTest, MoveForACircleThatNoLongerExistsIsIgnored) {
  SquareBoard(true);
  Press(100, 300);
  ASSERT_EQ(Game.DragCircle, 4);
  // A smaller game begins; the button goes down outside the window, so no
  // press replaces the held number before the moves arrive.
  Game.Circles = {{}, {100, 100}, {300, 100}};
  Game.Lines = {{}, {1, 2}};
  headless::ClearRasterOps();
  Move(150, 150);
  EXPECT_EQ(Game.Circles, (std::vector<Circle>{{}, {100, 100}, {300, 100}}));
  EXPECT_FALSE(Drawn());
}

TEST_F(DragTest, MoveWithoutAPressDragsTheLastPressedCircle) {
  SquareBoard(true);
  Press(105, 95);
  Release();
  // Next the button goes down outside the window and the pointer comes back.
  Move(200, 200);
  EXPECT_EQ(Game.Circles[1], (Circle{195, 205}));
}

// Every release counts the crossings and completes the game at none, whether a
// circle was dragged or not, and again at every later release.
TEST_F(DragTest, ReleaseCompletesOnlyWithoutCrossings) {
  const struct {
    bool crossed;
    int completions;
  } cases[] = {{true, 0}, {false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crossed);
    headless::Reset();
    SquareBoard(c.crossed);
    Game.Celebrate = 0;
    Release();
    Release();
    EXPECT_EQ(headless::CountLog("TimerStop 523"), c.completions);
    EXPECT_EQ(TextDrawn("Graph solved!"), c.completions > 0);
  }
}

TEST_F(DragTest, DraggingOutOfTheCrossingCompletesAtTheRelease) {
  SquareBoard(true);
  Game.Celebrate = 0;
  // Circle 3 to the top edge between 1 and 2: the two lines no longer cross.
  Press(300, 300);
  Move(200, 50);
  EXPECT_EQ(headless::CountLog("TimerStop 523"), 0);
  Release();
  EXPECT_EQ(headless::CountLog("TimerStop 523"), 1);
}

using ClockTest = ShellTest;

TEST_F(ClockTest, TicksCountAndDrawOnlyWhileTheClockIsShown) {
  // Any value other than 0 counts as on.
  const struct {
    int32_t showTime;
    int32_t ticks;
  } cases[] = {{0, 5}, {1, 7}, {2, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showTime);
    SquareBoard(true);
    Game.ShowTime = c.showTime;
    Game.Ticks = 5;
    headless::ClearRasterOps();
    EXPECT_EQ(Send(WM_TIMER, ID_TIMER), 0);
    EXPECT_EQ(Send(WM_TIMER, ID_TIMER), 0);
    EXPECT_EQ(Game.Ticks, c.ticks);
    EXPECT_EQ(Drawn(), c.showTime != 0);
  }
}

using ContextMenuTest = ShellTest;

TEST_F(ContextMenuTest, OpensAtTheSignedScreenPoint) {
  // (-1, -1) is the keyboard's request; screens left of or above the primary
  // one give negative coordinates.
  const struct { int32_t x, y; } points[] = {{-1, -1}, {-300, -20}, {640, 480}, {32767, -32768}};
  for (const auto& p : points) {
    headless::ClearLog();
    EXPECT_EQ(Send(WM_CONTEXTMENU, 0, PackScreenPoint(p.x, p.y)), 0);
    EXPECT_EQ(headless::Log(), (std::vector<std::string>{"MenuTrackAt " + std::to_string(p.x) +
                                                         " " + std::to_string(p.y)}));
  }
}

TEST_F(ShellTest, IgnoresHelpAndMessagesItDoesNotHandle) {
  SquareBoard(true);
  Game.ShowTime = 1;
  const GameState before = Game;
  // Help (F1), the voice's notification, a right press and a paint request.
  const uint32_t messages[] = {WM_HELP, WM_VOICE_NOTIFY, 0x0204, 0x000F};
  for (uint32_t message : messages) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Send(message, MK_LBUTTON, PackMousePoint(100, 100)), 0);
  }
  EXPECT_EQ(Game.Circles, before.Circles);
  EXPECT_EQ(Game.DragCircle, before.DragCircle);
  EXPECT_EQ(Game.Ticks, before.Ticks);
  EXPECT_TRUE(headless::Log().empty());
  EXPECT_TRUE(headless::RasterOps().empty());
}

}  // namespace
