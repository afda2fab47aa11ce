// Keyboard play and the two display switches, driven through the event
// handler: choosing by Tab and by typed numbers, moving by steps, the edge of
// the window, Enter and Space as a release, Escape mid-move, the game's own
// keys with no circle chosen, keys during a solve, and the highlight
// following the pointer's drag.
#include "shell_fixture.h"

namespace {

using Kind = headless::RasterOp::Kind;

class KeyboardPlayTest : public ShellTest {
 protected:
  static void Key(uint16_t key, bool shift = false) {
    EXPECT_EQ(Send(WM_KEYDOWN, key, shift ? KEY_SHIFT_HELD : 0), 0);
  }
  static void Keys(uint16_t key, int times, bool shift = false) {
    for (int i = 0; i < times; ++i) Key(key, shift);
  }
  static Circle At(int32_t n) { return Game.Circles[static_cast<size_t>(n)]; }

  // Whether the last drawing had lines of the given pen width.
  static bool LinesOfWidth(int32_t width) {
    for (const headless::RasterOp& op : headless::RasterOps())
      if (op.kind == Kind::Line && op.width == width) return true;
    return false;
  }

  // A row of `n` circles, none joined.
  static void Row(int32_t n) {
    Game.R = 10;
    Game.Circles = FreshArray<Circle>(n);
    for (int32_t i = 1; i <= n; ++i) Game.Circles[static_cast<size_t>(i)] = {40 * i, 100};
    Game.Lines = {Line{}};
  }
};

TEST_F(KeyboardPlayTest, TabAndShiftTabChooseInTurnAndWrapAround) {
  SquareBoard(true);
  headless::ClearRasterOps();
  Key(VK_TAB);
  EXPECT_EQ(Game.FocusCircle, 1);
  EXPECT_TRUE(Drawn());  // the focus ring shows at once
  Key(VK_TAB);
  EXPECT_EQ(Game.FocusCircle, 2);
  Key(VK_TAB, true);
  EXPECT_EQ(Game.FocusCircle, 1);
  Key(VK_TAB, true);
  EXPECT_EQ(Game.FocusCircle, 4);
  Key(VK_TAB);
  EXPECT_EQ(Game.FocusCircle, 1);
  // Choosing is no click.
  EXPECT_EQ(Game.Clicks, 0);
}

TEST_F(KeyboardPlayTest, DigitsTypedQuicklyMakeOneNumber) {
  Row(12);
  struct Typed {
    double at;
    char digit;
    int32_t chosen;
  };
  const Typed typing[] = {
      {100.0, '1', 1}, {100.5, '2', 12},  // quickly after 1: twelve
      {103.0, '3', 3},                    // a while later: a number of its own
      {103.2, '0', 3},                    // 30 is no circle, nor is 0: no change
      {103.4, '5', 5}, {110.0, '0', 5},   // 0 alone chooses nothing
      {110.3, '7', 7},                    // 07
      {120.0, '1', 1}, {125.0, '1', 1},   // 1 again, too late to make 11
  };
  for (const Typed& t : typing) {
    SCOPED_TRACE(std::string(1, t.digit) + " at " + std::to_string(t.at));
    headless::SetTimeOfDay(t.at);
    Key(static_cast<uint16_t>(t.digit));
    EXPECT_EQ(Game.FocusCircle, t.chosen);
  }
}

// Circle 1 of the crossed square goes to (400, 200), where the diagonals no
// longer cross: 300 right and 100 down in steps of 24 and 4. Enter or Space
// ends the move with one click and finds the puzzle solved; undo takes the
// whole keyboard move back at once.
TEST_F(KeyboardPlayTest, ArrowsMoveAndEnterOrSpaceEndTheMoveAsAReleaseDoes) {
  for (uint16_t end : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(end);
    headless::Reset();
    ResetGameState();
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    SquareBoard(true);
    Game.ShowStats = 1;
    Key(VK_TAB);
    Key(VK_RIGHT);
    EXPECT_EQ(At(1), (Circle{104, 100}));
    Keys(VK_RIGHT, 12, true);
    Keys(VK_RIGHT, 2);
    Keys(VK_DOWN, 4, true);
    Key(VK_DOWN);
    EXPECT_EQ(At(1), (Circle{400, 200}));
    Key(VK_UP);
    Key(VK_LEFT);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    EXPECT_EQ(At(1), (Circle{400, 200}));
    EXPECT_TRUE(TextDrawn("Nodes:  4    Lines:  2    CrossOvers:  0"));
    EXPECT_FALSE(TextDrawn("Graph solved!"));
    EXPECT_EQ(Game.Clicks, 0);

    headless::ClearRasterOps();
    Key(end);
    EXPECT_EQ(Game.Clicks, 1);
    EXPECT_TRUE(TextDrawn("Graph solved!"));
    EXPECT_EQ(Game.FocusCircle, 1);  // the circle stays chosen

    Command(IDM_UNDO);
    EXPECT_EQ(At(1), (Circle{100, 100}));
    Command(IDM_REDO);
    EXPECT_EQ(At(1), (Circle{400, 200}));
  }
}

TEST_F(KeyboardPlayTest, AKeyboardMoveStopsAtTheEdgeOfTheWindow) {
  SquareBoard(false);
  headless::SetClientSize(640, 480);
  Game.Circles[2] = {630, 20};
  Game.Circles[3] = {-30, 900};  // outside the window already
  Keys(VK_TAB, 2);
  Keys(VK_RIGHT, 2);
  EXPECT_EQ(At(2), (Circle{638, 20}));
  Key(VK_RIGHT);
  EXPECT_EQ(At(2), (Circle{639, 20}));
  Key(VK_RIGHT, true);
  Key(VK_UP, true);
  EXPECT_EQ(At(2), (Circle{639, 0}));
  Key(VK_UP);
  EXPECT_EQ(At(2), (Circle{639, 0}));

  // A circle outside comes in, and goes no further out.
  Key(VK_TAB);
  Key(VK_RIGHT);
  Key(VK_LEFT);
  Key(VK_DOWN);
  EXPECT_EQ(At(3), (Circle{-26, 900}));
  Key(VK_UP, true);
  EXPECT_EQ(At(3), (Circle{-26, 876}));
}

TEST_F(KeyboardPlayTest, EscapePutsTheCircleBackAndGivesUpTheChoice) {
  SquareBoard(true);
  Key(VK_TAB);
  Keys(VK_RIGHT, 2);
  Key(VK_DOWN, true);
  EXPECT_EQ(At(1), (Circle{108, 124}));
  headless::ClearRasterOps();
  Key(VK_ESCAPE);
  EXPECT_EQ(At(1), (Circle{100, 100}));
  EXPECT_EQ(Game.FocusCircle, 0);
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(Game.Clicks, 0);
  // Nothing was moved, so there is nothing to undo.
  Command(IDM_UNDO);
  EXPECT_EQ(At(1), (Circle{100, 100}));

  // Escape takes back the open move only: one ended by Enter stays.
  Key(VK_TAB);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  Key(VK_RIGHT);
  Key(VK_ESCAPE);
  EXPECT_EQ(At(1), (Circle{104, 100}));
}

// With no circle chosen the keys are those the game always had: Enter and
// Escape are the commands 1 and 2, which do nothing; the arrows and Space do
// nothing either.
TEST_F(KeyboardPlayTest, WithNoCircleChosenTheKeysDoWhatTheyAlwaysDid) {
  SquareBoard(true);
  const std::vector<Circle> board = Game.Circles;
  for (uint16_t key : {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
    SCOPED_TRACE(key);
    headless::ClearRasterOps();
    headless::ClearLog();
    Key(key);
    Key(key, true);
    EXPECT_FALSE(Drawn());
    EXPECT_TRUE(headless::Log().empty());
    EXPECT_EQ(Game.Circles, board);
    EXPECT_EQ(Game.Clicks, 0);
    EXPECT_EQ(Game.FocusCircle, 0);
  }
  // No circle on the board: Tab chooses none.
  Game.Circles = {Circle{}};
  Game.Lines = {Line{}};
  Key(VK_TAB);
  EXPECT_EQ(Game.FocusCircle, 0);
}

TEST_F(KeyboardPlayTest, DuringASolveKeysThatMoveCirclesDoNothing) {
  SquareBoard(true);
  Game.SolutionCircles = {{}, {100, 100}, {300, 100}, {300, 300}, {100, 500}};
  Game.SolutionLines = Game.Lines;
  Key(VK_TAB);
  Key(VK_RIGHT);
  HeldSolve held;
  Command(IDM_SOLVE);
  ASSERT_TRUE(held.Reached()) << "the solve worker never reached its first wait";
  // The solve began a new history: the open move is gone with it.
  EXPECT_EQ(Game.FocusCircle, 0);
  Key(VK_TAB);
  EXPECT_EQ(Game.FocusCircle, 1);
  const std::vector<Circle> board = Game.Circles;
  const int32_t clicks = Game.Clicks;
  for (uint16_t key : {VK_RIGHT, VK_DOWN, VK_RETURN, VK_SPACE, VK_ESCAPE}) {
    Key(key);
    Key(key, true);
  }
  EXPECT_EQ(Game.Circles, board);
  EXPECT_EQ(Game.Clicks, clicks);
  held.Finish();
}

TEST_F(KeyboardPlayTest, APressOfThePointerEndsKeyboardPlay) {
  SquareBoard(true);
  Key(VK_TAB);
  Key(VK_RIGHT);
  headless::ClearRasterOps();
  Press(300, 100);
  EXPECT_EQ(Game.FocusCircle, 0);
  EXPECT_TRUE(Drawn());  // the focus ring goes
  Release();
  // Escape is the command 2 again: the circle stays where the keys put it.
  Key(VK_ESCAPE);
  EXPECT_EQ(At(1), (Circle{104, 100}));
}

TEST_F(KeyboardPlayTest, ANewGameForgetsTheChoice) {
  Game.R = 20;
  Game.CircleCount = 5;
  Game.LineCount = 12;
  Game.MaxLoopCount = 10000;
  Command(IDM_NEWGAME);
  Key(VK_TAB);
  Key(VK_RIGHT);
  Command(IDM_NEWGAME);
  EXPECT_EQ(Game.FocusCircle, 0);
  const std::vector<Circle> board = Game.Circles;
  Key(VK_ESCAPE);
  EXPECT_EQ(Game.Circles, board);
}

// The highlight shows the pressed circle while the button is held, and the
// keyboard's chosen circle; the marks show with their switch. Neither changes
// the count, the list or a colour.
TEST_F(KeyboardPlayTest, SwitchesDrawTheHighlightAndTheMarksAndChangeNoCount) {
  SquareBoard(true);
  Game.ShowCrossList = 1;
  Command(IDM_CROSSLIST);
  Command(IDM_CROSSLIST);
  const std::string list = Game.CrossList;
  ASSERT_EQ(list, " 1 2");

  headless::ClearRasterOps();
  Command(IDM_HIGHLIGHT);
  EXPECT_EQ(Game.Highlight, 1);
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(LinesOfWidth(7));  // nothing moves yet

  headless::ClearRasterOps();
  Press(100, 100);
  EXPECT_TRUE(LinesOfWidth(7));
  headless::ClearRasterOps();
  Move(120, 110);
  EXPECT_TRUE(LinesOfWidth(7));
  headless::ClearRasterOps();
  Release();
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(LinesOfWidth(7));
  // A release outside the window never arrives: the next move without the
  // button ends the highlight.
  Press(300, 100);
  headless::ClearRasterOps();
  Move(500, 500, 0);
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(LinesOfWidth(7));
  headless::ClearRasterOps();
  Move(510, 500, 0);
  EXPECT_FALSE(Drawn());
  Key(VK_TAB);
  EXPECT_TRUE(LinesOfWidth(7));

  headless::ClearRasterOps();
  Command(IDM_MARKS);
  EXPECT_EQ(Game.CrossMarks, 1);
  bool marked = false;
  for (const headless::RasterOp& op : headless::RasterOps())
    marked = marked || (op.kind == Kind::Ellipse && op.fill == MakeColour(255, 255, 255));
  EXPECT_TRUE(marked);
  EXPECT_EQ(Game.CrossList, " 1 2");

  Command(IDM_HIGHLIGHT);
  Command(IDM_MARKS);
  EXPECT_EQ(Game.Highlight, 0);
  EXPECT_EQ(Game.CrossMarks, 0);
  // Off, a press draws nothing, as it never did.
  Key(VK_ESCAPE);
  headless::ClearRasterOps();
  Press(300, 100);
  EXPECT_FALSE(Drawn());
}

}  // namespace
