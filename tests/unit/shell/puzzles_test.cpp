// Puzzle codes, the daily puzzle, restart and fit, driven through the event
// handler: Ctrl+C / Ctrl+V (IDM_COPYCODE, IDM_PASTECODE), a code given at
// start, D (IDM_DAILY), R (IDM_RESTART) and F (IDM_FIT).
#include <fstream>
#include <sstream>

#include "core/crossings.h"
#include "core/daily.h"
#include "core/puzzle_code.h"
#include "core/random.h"
#include "core/solve.h"
#include "platform/timer.h"
#include "shell/puzzles.h"
#include "shell_fixture.h"
#include "store/settings.h"

namespace {

class PuzzleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Game.R = 20;
    Game.MaxLoopCount = 10000;
    Game.ShowTime = 1;
    Game.CircleCount = 5;
    Game.LineCount = 12;
    SeedRandom(1234.5);
  }

  struct Board {
    std::vector<Circle> circles;
    std::vector<Line> lines;
    std::vector<Circle> solution;
    bool operator==(const Board&) const = default;
  };

  static Board Now() { return {Game.Circles, Game.Lines, Game.SolutionCircles}; }

  // Presses circle `n` at its centre, drags it by (dx, dy) and lets go.
  static void Drag(int32_t n, int dx, int dy) {
    const Circle at = Game.Circles[static_cast<size_t>(n)];
    Press(static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y));
    Move(static_cast<uint16_t>(at.x + dx), static_cast<uint16_t>(at.y + dy));
    Release();
  }

  // The code Ctrl+C puts on the clipboard.
  static std::string Copied() {
    headless::SetClipboardText(std::nullopt);
    Command(IDM_COPYCODE);
    return headless::ClipboardText().value_or("");
  }

  static void Paste(const std::string& text) {
    headless::SetClipboardText(text);
    Command(IDM_PASTECODE);
  }

  // Every circle of a layout lies `inset` pixels clear of the window's edges.
  static bool Inside(const std::vector<Circle>& layout, int32_t inset) {
    const ClientSize size = WindowClientSize();
    for (size_t i = 1; i < layout.size(); ++i) {
      const Circle& c = layout[i];
      if (c.x < inset || c.y < inset || c.x > size.width - 1 - inset ||
          c.y > size.height - 1 - inset)
        return false;
    }
    return true;
  }

  static bool Undoes() {
    headless::ClearRasterOps();
    Command(IDM_UNDO);
    return Drawn();
  }
};

// A code copied at any time gives the puzzle as it was first shown, as a new
// game: clicks and clock at 0, a new undo history; the player's sizes and the
// generator's sequence go on as if it had never been played.
TEST_F(PuzzleTest, APastedCodeStartsThePuzzleAsFirstShown) {
  Command(IDM_MEDIUM);
  const Board first = Now();
  Drag(1, 30, 20);
  const std::string code = Copied();
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(code, shell::CurrentPuzzleCode());
  EXPECT_TRUE(TextDrawn("Puzzle code copied: " + code));

  Command(IDM_HARD);
  ASSERT_FALSE(Now() == first);
  Drag(2, 25, 25);
  Send(WM_TIMER);
  const uint64_t sequence = RandomState();

  headless::ClearRasterOps();
  Game.AutoSave = 1;
  Paste(code);
  EXPECT_EQ(Now(), first);
  // A puzzle started by a command is auto-saved, as a new game is.
  EXPECT_EQ(std::filesystem::file_size("zcircles.dat"), 8 * first.circles.size());
  EXPECT_EQ(Game.Clicks, 0);
  EXPECT_EQ(Game.Ticks, 0);
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Undoes());
  EXPECT_EQ(Game.CircleCount, 12);
  EXPECT_EQ(Game.LineCount, 30);
  EXPECT_EQ(RandomState(), sequence);
  // The pasted puzzle's own code is the same code.
  EXPECT_EQ(Copied(), code);
}

// The code holds the board the puzzle was made on: a larger window shows it
// unchanged, a smaller one fitted, every circle whole, its solution with it.
TEST_F(PuzzleTest, CodesDoNotDependOnTheWindow) {
  Command(IDM_HARD);
  const Board first = Now();
  const std::string code = Copied();

  headless::SetClientSize(1400, 1000);
  Command(IDM_NEWGAME);
  Paste(code);
  EXPECT_EQ(Now(), first);

  headless::SetClientSize(300, 240);
  Paste(code);
  EXPECT_EQ(Game.Lines, first.lines);
  EXPECT_TRUE(Inside(Game.Circles, Game.R));
  EXPECT_TRUE(Inside(Game.SolutionCircles, Game.R));
  EXPECT_FALSE(Now() == first);
  // Fitted or not, the code stays the puzzle's.
  EXPECT_EQ(Copied(), code);
}

// A board of the sizes a hand-edited settings file asks for has a seed code
// too; pasted, it is made with those sizes and radius, and the player's own
// stay as they are.
TEST_F(PuzzleTest, AHandSizedBoardHasACodeToo) {
  Game.CircleCount = 7;
  Game.LineCount = 15;
  Game.R = 25;
  Game.MaxLoopCount = 500;
  Command(IDM_NEWGAME);
  const Board first = Now();
  EXPECT_EQ(UpperBound(first.circles), 7);
  const std::string code = Copied();
  const DecodedCode read = DecodePuzzleCode(code);
  ASSERT_EQ(read.puzzle.kind, PuzzleCode::Kind::Seed);
  EXPECT_EQ(read.puzzle.seed.r, 25);
  EXPECT_EQ(read.puzzle.seed.maxLoopCount, 500);

  Game.CircleCount = 5;
  Game.LineCount = 12;
  Game.R = 20;
  Game.MaxLoopCount = 10000;
  Command(IDM_NEWGAME);
  Paste(code);
  EXPECT_EQ(Now(), first);
  EXPECT_EQ(Game.CircleCount, 5);
  EXPECT_EQ(Game.LineCount, 12);
  EXPECT_EQ(Game.R, 20);
  EXPECT_EQ(Game.MaxLoopCount, 10000);
}

// Refused codes say why and leave the board, the counters, the history and
// a running solve as they were.
TEST_F(PuzzleTest, ABadCodeIsRefusedAndTheBoardStays) {
  Command(IDM_EASY);
  const std::string good = Copied();
  std::string typo = good;
  typo[3] = typo[3] == 'A' ? 'B' : 'A';
  std::string later = good;
  later[0] = '2';  // the check then fails as well: a typo, or a later code
  PuzzleCode laterPuzzle;
  laterPuzzle.seed = {1, 800, 600, 20, 5, 12, 10000};
  struct Case {
    std::optional<std::string> text;
    CodeError error;
  };
  const Case cases[] = {
      {std::nullopt, CodeError::Empty},
      {"", CodeError::Empty},
      {"not a code!", CodeError::Malformed},
      {typo, CodeError::Check},
      {later, CodeError::Check},
  };
  Drag(1, 20, 20);
  Game.Ticks = 5;
  const Board before = Now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(no text)"));
    headless::ClearLog();
    headless::SetClipboardText(c.text);
    Command(IDM_PASTECODE);
    EXPECT_EQ(headless::CountLog("MessageBoxOk " + CodeErrorText(c.error)), 1);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Game.Clicks, 1);
    EXPECT_EQ(Game.Ticks, 5);
  }
  // The move before the refusals can still be undone.
  EXPECT_TRUE(Undoes());
}

// A code of a later version: its check holds, its version does not.
TEST_F(PuzzleTest, ACodeOfALaterVersionIsRefused) {
  Command(IDM_EASY);
  const Board before = Now();
  std::string bare;
  for (char c : Copied())
    if (c != '-') bare += c;
  // The same bits under version 2 with a matching check: found by trying
  // every last symbol, one of which the check accepts.
  bare[0] = '2';
  const std::string symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  int refusedAsLater = 0;
  for (char last : symbols) {
    bare.back() = last;
    if (DecodePuzzleCode(bare).error != CodeError::Version) continue;
    ++refusedAsLater;
    headless::ClearLog();
    Paste(bare);
    EXPECT_EQ(headless::CountLog("MessageBoxOk " + CodeErrorText(CodeError::Version)), 1);
  }
  EXPECT_EQ(refusedAsLater, 1);
  EXPECT_EQ(Now(), before);
}

// During a solve a pasted code, the daily puzzle and restart end the solve
// first, as New Game does: the worker never moves the new board. A refused
// code leaves the solve running.
TEST_F(PuzzleTest, StartingAPuzzleDuringASolveEndsTheSolve) {
  for (uint16_t command : {IDM_PASTECODE, IDM_DAILY, IDM_RESTART}) {
    SCOPED_TRACE(command);
    headless::Reset();
    Command(IDM_EASY);
    const std::string code = Copied();
    Drag(1, 30, 30);

    HeldSolve held;
    Command(IDM_SOLVE);
    ASSERT_TRUE(held.Reached()) << "the solve worker never reached its first wait";
    headless::SetClipboardText("bad code");
    Command(IDM_PASTECODE);
    EXPECT_TRUE(SolveRunning());
    headless::SetClipboardText(code);
    Command(command);
    EXPECT_FALSE(SolveRunning());
    const std::vector<Circle> board = Game.Circles;
    held.Finish();
    EXPECT_EQ(Game.Circles, board);
  }
}

// Fit moves nothing while a solve moves the circles.
TEST_F(PuzzleTest, FitDoesNothingDuringASolve) {
  Command(IDM_EASY);
  headless::SetClientSize(200, 200);
  HeldSolve held;
  Command(IDM_SOLVE);
  ASSERT_TRUE(held.Reached()) << "the solve worker never reached its first wait";
  const std::vector<Circle> board = Game.Circles;
  Command(IDM_FIT);
  EXPECT_EQ(Game.Circles, board);
  held.Finish();
}

// "vennix CODE": the first puzzle is the code's, never auto-saved; a refused
// code is said so and the game starts with a new puzzle as usual.
TEST_F(PuzzleTest, ACodeGivenAtStartIsTheFirstPuzzle) {
  Command(IDM_MEDIUM);
  const Board coded = Now();
  const std::string code = Copied();

  ResetGameState();
  headless::ClearLog();
  std::ofstream("vennix.ini", std::ios::binary) << "[All]\r\nAutoSave=1\r\n";
  shell::SetStartCode(code);
  Send(WM_INITDIALOG);
  ASSERT_EQ(Game.AutoSave, 1);
  EXPECT_EQ(Now(), coded);
  EXPECT_EQ(shell::CurrentPuzzleCode(), code);
  EXPECT_FALSE(Exists("zcircles.dat"));

  ResetGameState();
  headless::ClearLog();
  shell::SetStartCode("1ZZZZ");
  Send(WM_INITDIALOG);
  EXPECT_EQ(headless::CountLog("MessageBoxOk " + CodeErrorText(CodeError::Check)), 1);
  EXPECT_EQ(UpperBound(Game.Circles), Game.CircleCount);
  EXPECT_FALSE(Now() == coded);
  // Taken once: the next start has no code.
  ResetGameState();
  headless::ClearLog();
  Send(WM_INITDIALOG);
  EXPECT_EQ(headless::CountLog("MessageBoxOk " + CodeErrorText(CodeError::Check)), 0);
}

// The daily puzzle follows from the date alone: not from the generator, the
// player's sizes or radius, or the window (which only fits it).
TEST_F(PuzzleTest, TheDailyPuzzleIsTheSameForEveryoneOnADate) {
  headless::SetLocalDate(20261225);
  Command(IDM_DAILY);
  const Board daily = Now();
  EXPECT_EQ(UpperBound(daily.circles), 10);
  const std::string code = Copied();
  EXPECT_EQ(DecodePuzzleCode(code).puzzle.seed, DailyPuzzle(20261225));

  SeedRandom(99.0);
  Game.R = 25;
  Game.CircleCount = 12;
  Command(IDM_NEWGAME);
  Game.R = 20;
  Command(IDM_DAILY);
  EXPECT_EQ(Now(), daily);
  EXPECT_EQ(Game.CircleCount, 12);

  headless::SetLocalDate(20261226);
  Command(IDM_DAILY);
  EXPECT_FALSE(Now() == daily);

  headless::SetLocalDate(20261225);
  headless::SetClientSize(400, 300);
  Command(IDM_DAILY);
  EXPECT_EQ(Game.Lines, daily.lines);
  EXPECT_TRUE(Inside(Game.Circles, Game.R));
}

// Solving the daily puzzle keeps its best time for its date, apart from the
// difficulty records; a puzzle from a code or started again sets no record.
TEST_F(PuzzleTest, TheDailyBestIsKeptApartFromTheRecords) {
  auto solveIn = [](int32_t ticks) {
    Game.Circles = Game.SolutionCircles;
    ASSERT_EQ(GETCROSS(), 0);
    Game.Ticks = ticks;
    headless::ClearRasterOps();
    Release();
  };
  Game.RecordEasy = Game.RecordMedium = Game.RecordHard = 4000;
  headless::SetLocalDate(20261225);
  Command(IDM_DAILY);
  solveIn(40);
  EXPECT_TRUE(TextDrawn("Graph solved!  New daily best: 10.00s"));
  EXPECT_EQ(Game.DailyDate, 20261225);
  EXPECT_EQ(Game.DailyBest, 40);
  Command(IDM_RESTART);
  solveIn(50);
  EXPECT_TRUE(TextDrawn("Graph solved!"));
  EXPECT_FALSE(TextDrawn("Graph solved!  New"));
  EXPECT_EQ(Game.DailyBest, 40);
  Command(IDM_RESTART);
  solveIn(30);
  EXPECT_EQ(Game.DailyBest, 30);
  // Another day replaces the day before, however slow.
  headless::SetLocalDate(20261226);
  Command(IDM_DAILY);
  solveIn(900);
  EXPECT_EQ(Game.DailyDate, 20261226);
  EXPECT_EQ(Game.DailyBest, 900);
  EXPECT_EQ(Game.RecordEasy, 4000);

  // An Easy game sets its record; its code pasted, or the game started
  // again, does not.
  Command(IDM_EASY);
  const std::string code = Copied();
  Command(IDM_RESTART);
  solveIn(20);
  Paste(code);
  solveIn(20);
  EXPECT_EQ(Game.RecordEasy, 4000);
  Command(IDM_EASY);
  solveIn(20);
  EXPECT_EQ(Game.RecordEasy, 20);
  EXPECT_EQ(Game.DailyBest, 900);
}

std::string SettingsText() {
  std::ifstream in("vennix.ini", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// DailyDate and DailyBest reach the settings file only once a daily puzzle
// was solved; a file that has them keeps them as they were written.
TEST_F(PuzzleTest, TheDailyKeysAreWrittenOnlyOnceSet) {
  SETTINGS("get");
  SETTINGS("save");
  const std::string untouched = SettingsText();
  EXPECT_EQ(untouched.find("Daily"), std::string::npos);
  SETTINGS("get");
  SETTINGS("save");
  EXPECT_EQ(SettingsText(), untouched);

  SETTINGS("get");
  headless::SetLocalDate(20261225);
  Command(IDM_DAILY);
  // Solved before the first tick: a best time of 0 is written too.
  Game.Circles = Game.SolutionCircles;
  Game.Ticks = 0;
  Release();
  SETTINGS("save");
  const std::string daily = SettingsText();
  EXPECT_NE(daily.find("DailyDate= 20261225\r\n"), std::string::npos);
  EXPECT_NE(daily.find("DailyBest= 0\r\n"), std::string::npos);

  ResetGameState();
  SETTINGS("get");
  EXPECT_EQ(Game.DailyDate, 20261225);
  EXPECT_EQ(Game.DailyBest, 0);
  SETTINGS("save");
  EXPECT_EQ(SettingsText(), daily);
}

// Restart puts every circle back where the puzzle was first shown, with the
// clock and clicks at 0 and a new history; after a restore, the board as
// restored is the beginning.
TEST_F(PuzzleTest, RestartPutsThePuzzleBackAsItBegan) {
  Command(IDM_MEDIUM);
  const Board first = Now();
  Drag(1, 30, 10);
  Drag(2, -20, 25);
  Send(WM_TIMER);
  Command(IDM_RESTART);
  EXPECT_EQ(Now(), first);
  EXPECT_EQ(Game.Clicks, 0);
  EXPECT_EQ(Game.Ticks, 0);
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  EXPECT_FALSE(Undoes());

  Drag(3, 40, 40);
  Command(IDM_SAVEGAME);
  const std::vector<Circle> saved = Game.Circles;
  Drag(4, 15, -15);
  Command(IDM_RESTOREGAME);
  ASSERT_EQ(Game.Circles, saved);
  Drag(1, 10, 10);
  Command(IDM_RESTART);
  EXPECT_EQ(Game.Circles, saved);
  EXPECT_EQ(Game.Clicks, 0);

  // A restore that gives the board already on the screen is a beginning too.
  Drag(2, 10, 10);
  Command(IDM_SAVEGAME);
  const std::vector<Circle> again = Game.Circles;
  Command(IDM_RESTOREGAME);
  Drag(3, 20, 20);
  Command(IDM_RESTART);
  EXPECT_EQ(Game.Circles, again);
}

// A restored game's code is a board code with its solution: pasted, it gives
// the board as restored, and the solve moves to that solution.
TEST_F(PuzzleTest, ARestoredGameHasABoardCode) {
  Command(IDM_EASY);
  Drag(1, 30, 30);
  Command(IDM_SAVEGAME);
  Command(IDM_NEWGAME);
  Command(IDM_RESTOREGAME);
  const std::vector<Circle> restored = Game.Circles;
  const std::string code = Copied();
  const DecodedCode read = DecodePuzzleCode(code);
  ASSERT_EQ(read.error, CodeError::None);
  ASSERT_EQ(read.puzzle.kind, PuzzleCode::Kind::Board);
  EXPECT_EQ(read.puzzle.board.circles, restored);

  Command(IDM_HARD);
  Paste(code);
  EXPECT_EQ(Game.Circles, restored);
  EXPECT_EQ(Game.SolutionCircles, read.puzzle.board.solution);
  Command(IDM_SOLVE);
  EXPECT_EQ(Game.Circles, read.puzzle.board.solution);
}

// F brings every circle into the window with a margin, as one move that
// undo takes back whole; a board already inside, an empty board and a single
// circle are handled.
TEST_F(PuzzleTest, FitBringsEveryCircleIntoTheWindowAsOneMove) {
  Command(IDM_HARD);
  const std::vector<Circle> wide = Game.Circles;
  headless::SetClientSize(320, 260);
  ASSERT_FALSE(Inside(Game.Circles, 30));
  headless::ClearRasterOps();
  Command(IDM_FIT);
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Inside(Game.Circles, 30));
  const std::vector<Circle> fitted = Game.Circles;
  // Moved and scaled as a whole: no two circles change their order.
  for (size_t i = 1; i < wide.size(); ++i) {
    for (size_t j = 1; j < wide.size(); ++j) {
      if (wide[i].x < wide[j].x) {
        EXPECT_LE(fitted[i].x, fitted[j].x);
      }
      if (wide[i].y < wide[j].y) {
        EXPECT_LE(fitted[i].y, fitted[j].y);
      }
    }
  }
  // Inside already: nothing to do, nothing recorded.
  headless::ClearRasterOps();
  Command(IDM_FIT);
  EXPECT_FALSE(Drawn());
  EXPECT_TRUE(Undoes());
  EXPECT_EQ(Game.Circles, wide);
  Command(IDM_REDO);
  EXPECT_EQ(Game.Circles, fitted);

  // One circle far off the board comes to the middle, the size unchanged.
  Game.Circles = {{}, {5000, -300}};
  Game.Lines = {{}};
  Command(IDM_FIT);
  EXPECT_EQ(Game.Circles, (std::vector<Circle>{{}, {160, 130}}));
  // No circles at all: nothing happens.
  Game.Circles = {{}};
  headless::ClearRasterOps();
  Command(IDM_FIT);
  EXPECT_FALSE(Drawn());
  EXPECT_EQ(Game.Circles.size(), 1u);
}

}  // namespace
