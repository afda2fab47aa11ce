// Undo and redo of the player's moves, driven through the event handler.
#include "platform/timer.h"
#include "shell_fixture.h"

namespace {

class UndoTest : public ShellTest {
 protected:
  // Presses circle `n` of the square board at its centre, drags it to (x, y)
  // and lets go.
  static void Drag(int32_t n, uint16_t x, uint16_t y) {
    const Circle at = Game.Circles[static_cast<size_t>(n)];
    Press(static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y));
    Move(x, y);
    Release();
  }

  static Circle At(int32_t n) { return Game.Circles[static_cast<size_t>(n)]; }

  // Sends a command and tells whether it drew the board.
  static bool CommandDraws(uint16_t id) {
    headless::ClearRasterOps();
    Command(id);
    return Drawn();
  }
};

TEST_F(UndoTest, UndoTakesMovesBackInTurnAndRedoRepeatsThem) {
  SquareBoard(false);
  Game.ShowTime = 1;
  Game.Ticks = 7;
  Drag(1, 150, 120);
  Drag(2, 250, 180);
  Drag(1, 60, 60);
  ASSERT_EQ(At(1), (Circle{60, 60}));
  const int32_t clicks = Game.Clicks;

  EXPECT_TRUE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(At(1), (Circle{150, 120}));
  EXPECT_TRUE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(At(2), (Circle{300, 100}));
  EXPECT_TRUE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(At(1), (Circle{100, 100}));
  // Past the start nothing is left: nothing moves and nothing is drawn.
  const std::vector<Circle> start = Game.Circles;
  EXPECT_FALSE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(Game.Circles, start);

  EXPECT_TRUE(CommandDraws(IDM_REDO));
  EXPECT_EQ(At(1), (Circle{150, 120}));
  EXPECT_TRUE(CommandDraws(IDM_REDO));
  EXPECT_TRUE(CommandDraws(IDM_REDO));
  EXPECT_EQ(At(1), (Circle{60, 60}));
  EXPECT_EQ(At(2), (Circle{250, 180}));
  EXPECT_FALSE(CommandDraws(IDM_REDO));

  // Neither the clicks nor the clock moved.
  EXPECT_EQ(Game.Clicks, clicks);
  EXPECT_EQ(Game.Ticks, 7);
}

TEST_F(UndoTest, ANewMoveAfterAnUndoDropsTheUndoneMoves) {
  SquareBoard(false);
  Drag(1, 150, 120);
  Drag(2, 250, 180);
  Command(IDM_UNDO);
  Drag(3, 320, 330);
  EXPECT_FALSE(CommandDraws(IDM_REDO));
  EXPECT_EQ(At(2), (Circle{300, 100}));
  // The history is now circle 1, then circle 3.
  Command(IDM_UNDO);
  EXPECT_EQ(At(3), (Circle{300, 300}));
  Command(IDM_UNDO);
  EXPECT_EQ(At(1), (Circle{100, 100}));
}

TEST_F(UndoTest, APressWithoutMovingAndAPressOffCirclesAreNoMoves) {
  SquareBoard(false);
  Drag(1, 150, 120);
  Press(150, 120);  // on circle 1, released where it stands
  Release();
  Press(200, 200);  // empty board
  Move(220, 220);
  Release();
  Command(IDM_UNDO);
  EXPECT_EQ(At(1), (Circle{100, 100}));
}

// Ctrl+Z while the button is still held takes that drag back and ends it:
// the pointer no longer carries the circle, and the next press starts a move
// that can be undone again.
TEST_F(UndoTest, AnUndoDuringADragEndsTheDrag) {
  SquareBoard(false);
  Press(100, 100);
  Move(150, 120);
  EXPECT_TRUE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(At(1), (Circle{100, 100}));
  Move(170, 140);
  EXPECT_EQ(At(1), (Circle{100, 100}));
  Release();
  EXPECT_TRUE(CommandDraws(IDM_REDO));
  EXPECT_EQ(At(1), (Circle{150, 120}));
  Drag(1, 60, 60);
  EXPECT_TRUE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(At(1), (Circle{150, 120}));
}

// An undo that leaves no crossing redraws in blue but does not celebrate; the
// next release does.
TEST_F(UndoTest, UndoNeverCompletesThePuzzleByItself) {
  SquareBoard(false);
  Game.ShowTime = 1;
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  Drag(1, 200, 400);  // line 1-2 now crosses line 3-4
  ASSERT_FALSE(TextDrawn("Graph solved!"));
  headless::ClearRasterOps();
  Command(IDM_UNDO);
  EXPECT_FALSE(TextDrawn("Graph solved!"));
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  Release();
  EXPECT_TRUE(TextDrawn("Graph solved!"));
}

TEST_F(UndoTest, NewGamesStartANewHistory) {
  for (uint16_t command : {IDM_NEWGAME, IDM_EASY}) {
    SCOPED_TRACE(command);
    Game.MaxLoopCount = 10000;
    Command(IDM_EASY);
    const Circle first = At(1);
    Drag(1, static_cast<uint16_t>(first.x + 5), static_cast<uint16_t>(first.y + 5));
    Command(command);
    const std::vector<Circle> board = Game.Circles;
    EXPECT_FALSE(CommandDraws(IDM_UNDO));
    EXPECT_EQ(Game.Circles, board);
  }
}

TEST_F(UndoTest, ASolveStartsANewHistoryAndIgnoresUndoWhileItRuns) {
  SquareBoard(true);
  Game.SolutionCircles = {{}, {100, 100}, {300, 100}, {100, 300}, {300, 300}};
  Game.SolutionLines = Game.Lines;
  Drag(4, 120, 320);

  // The worker is held in its first wait, so the solve is running.
  HeldSolve held;
  Command(IDM_SOLVE);
  ASSERT_TRUE(held.Reached()) << "the solve worker never reached its first wait";
  const std::vector<Circle> during = Game.Circles;
  EXPECT_FALSE(CommandDraws(IDM_UNDO));
  EXPECT_FALSE(CommandDraws(IDM_REDO));
  EXPECT_EQ(Game.Circles, during);
  // A drag during the solve is not recorded either.
  Drag(2, 280, 90);
  held.Finish();

  const std::vector<Circle> solved = Game.Circles;
  EXPECT_FALSE(CommandDraws(IDM_UNDO));
  EXPECT_EQ(Game.Circles, solved);
}

}  // namespace
