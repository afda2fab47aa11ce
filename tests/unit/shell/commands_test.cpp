// The commands of the popup menu and the shortcuts, by their ids.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/generation.h"
#include "core/random.h"
#include "platform/menu.h"
#include "platform/timer.h"
#include "shell/menu.h"
#include "shell_fixture.h"
#include "view/font.h"

namespace {

using Kind = headless::RasterOp::Kind;

// The base fixture is set up first, then the menu and a board of four circles whose two lines
// cross. The menu has to exist before a test runs, because Mark reads its entries, and the board
// gives the drawing and saving commands something to work on.
class CommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CREATECO();
    SquareBoard(true);
  }
};

struct ToggleCase {
  uint16_t command;
  // A pointer to member lets one loop reach a different field of Game for each command.
  int32_t GameState::*flag;
  // False for the switches that change what happens later and leave the present picture as it is.
  bool redraws;
};

constexpr ToggleCase Toggles[] = {
    {IDM_CNUMBERS, &GameState::ShowCNumbers, true},
    {IDM_LNUMBERS, &GameState::ShowLNumbers, true},
    {IDM_CROSSLIST, &GameState::ShowCrossList, true},
    {IDM_PAUSE, &GameState::ShowPause, true},
    {IDM_SMALLFONT, &GameState::SmallFont, true},
    {IDM_AUTOSAVE, &GameState::AutoSave, false},
    {IDM_STATS, &GameState::ShowStats, true},
    {IDM_TIME, &GameState::ShowTime, true},
    {IDM_CELEBRATE, &GameState::Celebrate, false},
    {IDM_HIDECIRCLES, &GameState::HideCircles, true},
    {IDM_QUICKSOLVE, &GameState::QuickSolve, false},
};

TEST_F(CommandTest, TogglesFlipTheirFlagAndCheckMark) {
  for (const ToggleCase& t : Toggles) {
    SCOPED_TRACE(t.command);
    // A reference into the global Game, so each check below sees what the command has just
    // written.
    int32_t& flag = Game.*t.flag;
    flag = 0;
    headless::ClearRasterOps();
    Command(t.command);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Mark(t.command), MFS_CHECKED);
    EXPECT_EQ(Drawn(), t.redraws);

    // A shortcut or the menu sets the high half of wParam; only the low half
    // names the command.
    headless::ClearRasterOps();
    // For a command 506 this sends 65536 + 506 = 66042, whose low 16 bits are 506 again. The same
    // command must now switch the flag back off.
    Command((uintptr_t{1} << 16) | t.command);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Mark(t.command), 0);
    EXPECT_EQ(Drawn(), t.redraws);

    // Exclusive-or with 1: a 2 from an edited settings file stays on.
    flag = 2;
    // 2 ^ 1 is 3, which is still not 0, so the mark stays. A logical not would give 0 here, and a
    // mark that tested for exactly 1 would be lost.
    Command(t.command);
    EXPECT_EQ(flag, 3);
    EXPECT_EQ(Mark(t.command), MFS_CHECKED);
    // Game is shared by the whole loop, so a display flag left on would carry over into the
    // drawings of the later cases.
    flag = 0;
  }
}

TEST_F(CommandTest, SmallFontSwitchesTheTextFont) {
  // The command flips the flag before the font is chosen: 0 becomes 1 and gives 12 points, 1
  // becomes 0 and gives 20.
  const struct {
    int32_t before;
    int32_t points;
  } cases[] = {{0, 12}, {1, 20}};
  for (const auto& c : cases) {
    Game.SmallFont = c.before;
    headless::ClearRasterOps();
    Command(IDM_SMALLFONT);
    // Kept in a local so that both ends of the search come from one vector and the iterator found
    // stays valid for the second search.
    const std::vector<headless::RasterOp> ops = headless::RasterOps();
    auto font =
        std::find_if(ops.begin(), ops.end(), [](auto& op) { return op.kind == Kind::SelectFont; });
    ASSERT_NE(font, ops.end());
    EXPECT_EQ(font->text, "Tahoma");
    EXPECT_EQ(font->points, c.points);
    EXPECT_EQ(font->width, 700);
    // Selected before the drawing, so the new font shows at once.
    EXPECT_TRUE(std::any_of(font, ops.end(), [](auto& op) { return op.kind == Kind::Show; }));
  }
}

struct DifficultyCase {
  uint16_t command;
  int32_t circles;
  int32_t lines;
};

constexpr DifficultyCase DifficultyCases[] = {
    {IDM_EASY, 5, 12},
    {IDM_MEDIUM, 8, 20},
    {IDM_HARD, 12, 30},
};

TEST_F(CommandTest, DifficultiesStartANewGameOfTheirSize) {
  for (const DifficultyCase& d : DifficultyCases) {
    SCOPED_TRACE(d.command);
    // 7 is the count of no difficulty, so the count and the mark checked below must come from the
    // command.
    Game.CircleCount = 7;
    Game.Ticks = 9;
    Game.Clicks = 4;
    // Stopped beforehand, so that a running timer afterwards shows that the command started it.
    // The log is cleared after this call and holds the command's own entries.
    TimerStop(ID_TIMER);
    headless::ClearLog();
    headless::ClearRasterOps();

    Command(d.command);
    EXPECT_EQ(Game.CircleCount, d.circles);
    EXPECT_EQ(Game.LineCount, d.lines);
    EXPECT_EQ(Game.Ticks, 0);
    EXPECT_EQ(Game.Clicks, 0);
    EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
    EXPECT_EQ(headless::CountLog("TimerStart 523 250"), 1);
    // All three marks are checked on every pass, since the earlier one must go: on the Medium
    // pass, Easy has to be back at 0.
    for (const DifficultyCase& other : DifficultyCases)
      EXPECT_EQ(Mark(other.command), other.command == d.command ? MFS_CHECKED : 0);
    // Element 0 is a placeholder and circles count from 1, so the upper bound equals the number of
    // circles.
    EXPECT_EQ(UpperBound(Game.Circles), d.circles);
    EXPECT_TRUE(Drawn());
  }
}

TEST_F(CommandTest, EasyWhileEasyStartsAgain) {
  Command(IDM_EASY);
  // A copy, because the second command replaces Game.Circles. Different positions show that
  // choosing the current difficulty again still builds a new puzzle.
  const std::vector<Circle> first = Game.Circles;
  Game.Ticks = 6;
  Game.Clicks = 2;
  Command(IDM_EASY);
  EXPECT_NE(Game.Circles, first);
  EXPECT_EQ(Game.Ticks, 0);
  EXPECT_EQ(Game.Clicks, 0);
}

TEST_F(CommandTest, NewGameKeepsTheSizeAndTheMarks) {
  Game.CircleCount = 7;
  Game.LineCount = 9;
  Game.MaxLoopCount = 1000;
  Game.Ticks = 9;
  Game.Clicks = 4;
  Game.AutoSave = 1;
  Game.ShowPause = 1;
  MenuSetState(IDM_EASY, MFS_CHECKED);  // left over, as after a restore
  headless::ClearLog();
  headless::ClearRasterOps();

  Command(IDM_NEWGAME);
  EXPECT_EQ(Game.CircleCount, 7);
  EXPECT_EQ(Game.LineCount, 9);
  // Setting the marks from a count of 7 would clear Easy, so the surviving mark shows that a new
  // game leaves the marks alone.
  EXPECT_EQ(Mark(IDM_EASY), MFS_CHECKED);
  EXPECT_EQ(UpperBound(Game.Circles), 7);
  EXPECT_EQ(Game.Ticks, 0);
  EXPECT_EQ(Game.Clicks, 0);
  EXPECT_TRUE(Drawn());
  // The clock runs from before the pre-scramble pause, and a new game is saved
  // when AutoSave is on.
  const std::vector<std::string> log = headless::Log();
  // The log is in call order, so an earlier position means an earlier call.
  auto timer = std::find(log.begin(), log.end(), "TimerStart 523 250");
  auto pause = std::find(log.begin(), log.end(), "MessageBoxOk Pre-Scramble Graph");
  ASSERT_NE(timer, log.end());
  EXPECT_LT(timer, pause);
  EXPECT_TRUE(Exists("zcircles.dat"));
}

TEST_F(CommandTest, SaveAndRestoreGoThroughTheSavedGame) {
  Command(IDM_SAVEGAME);
  EXPECT_TRUE(Exists("zlines.dat"));
  EXPECT_TRUE(Exists("zcircles.dat"));
  EXPECT_TRUE(Exists("zclicks.dat"));
  const std::vector<Circle> saved = Game.Circles;
  // Changes the board in memory only, so the old position can come back only from the saved files.
  Game.Circles[1] = {500, 500};
  Command(IDM_RESTOREGAME);
  EXPECT_EQ(Game.Circles, saved);
}

TEST_F(CommandTest, RecordsAreShownAndReset) {
  Game.RecordEasy = 1;
  Game.RecordMedium = 2;
  Game.RecordHard = 3;
  Command(IDM_SHOWRECORDS);
  EXPECT_TRUE(TextDrawn("Records: "));
  Command(IDM_RESETRECORDS);
  // A reset raises the records instead of clearing them to 0, so each must end above its small
  // starting value.
  EXPECT_GT(Game.RecordEasy, 1);
  EXPECT_GT(Game.RecordMedium, 2);
  EXPECT_GT(Game.RecordHard, 3);
}

TEST_F(CommandTest, ExitEndsTheRunAndDestroySavesTheSettings) {
  Game.ShowPause = 1;  // as toggled during the run
  Command(IDM_EXIT);
  EXPECT_EQ(headless::EndRunCount(), 1);
  EXPECT_EQ(headless::CountLog("EndRun 0"), 1);
  std::ifstream file("vennix.ini", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("ShowPause= 1"), std::string::npos);
}

TEST_F(CommandTest, OtherIdsDoNothing) {
  // Enter and Escape arrive as 1 and 2; 0x10000 | 0 carries a known id in the
  // high half only.
  const uintptr_t ids[] = {0, IDOK, IDCANCEL, 500, 522, 523, 1025, 0xFFFF, uintptr_t{501} << 16};
  Game.Ticks = 3;
  Game.Clicks = 2;
  // With the clock shown a timer event counts, so 523 mistaken for one would turn the 3 ticks into
  // 4.
  Game.ShowTime = 1;
  const GameState before = Game;
  const std::vector<headless::MenuEntry> menu = headless::Menu();
  headless::ClearLog();
  headless::ClearRasterOps();
  for (uintptr_t id : ids) {
    SCOPED_TRACE(id);
    Command(id);
  }
  EXPECT_EQ(Game.Circles, before.Circles);
  EXPECT_EQ(Game.Ticks, before.Ticks);
  EXPECT_EQ(Game.Clicks, before.Clicks);
  EXPECT_EQ(Game.ShowTime, before.ShowTime);
  EXPECT_EQ(headless::Menu().size(), menu.size());
  for (size_t i = 0; i < menu.size(); i++) EXPECT_EQ(headless::Menu()[i].state, menu[i].state);
  EXPECT_TRUE(headless::Log().empty());
  EXPECT_TRUE(headless::RasterOps().empty());
}

// The actions the shell hands the core: the pause of a new game draws the
// untangled board, and its auto-save writes the saved-game files.
class NewGameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Game.R = 20;
    Game.MaxLoopCount = 10000;
    Game.CircleCount = 5;
    Game.LineCount = 12;
  }
};

TEST_F(NewGameTest, PauseShowsTheUntangledBoardBeforeTheScramble) {
  const Font font{"Tahoma", 20, 700};
  // No start-up event is sent in this test, so the surface and its font are set up by hand before
  // anything draws.
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceSelectFont(font);
  for (int32_t showPause : {0, 1, -1}) {
    SCOPED_TRACE(testing::Message() << "ShowPause " << showPause);
    Game.ShowPause = showPause;
    headless::ClearLog();
    headless::ClearRasterOps();
    // The same seed on every pass makes the puzzle repeatable.
    SeedRandom(21);
    BUILDCIR(1);

    // Starts with the placeholder element 0, so that the circles drawn line up with
    // SolutionCircles, which counts from 1.
    std::vector<Circle> drawn{Circle{}};
    // The middle of an ellipse's box is the circle's centre: a box from 80 to 120 gives 100.
    for (const headless::RasterOp& op : headless::RasterOps())
      if (op.kind == headless::RasterOp::Kind::Ellipse)
        drawn.push_back({(op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2});
    if (showPause == 0) {
      EXPECT_EQ(headless::CountLog("MessageBoxOk Pre-Scramble Graph"), 0);
      EXPECT_EQ(UpperBound(drawn), 0);  // the caller draws the finished puzzle
    } else {
      EXPECT_EQ(headless::CountLog("MessageBoxOk Pre-Scramble Graph"), 1);
      EXPECT_EQ(drawn, Game.SolutionCircles);
      EXPECT_NE(drawn, Game.Circles);
    }
  }
}

// The bytes of a circles file holding these circles: x and y of each, element
// 0 first, little-endian signed 32-bit.
std::string CircleRecords(const std::vector<Circle>& circles) {
  std::string bytes;
  // An x of 300 is 0x12C and becomes the bytes 2C 01 00 00; -1 becomes four FF bytes. Six
  // elements, the placeholder and five circles, make 48 bytes.
  for (const Circle& c : circles)
    for (int32_t v : {c.x, c.y})
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> shift));
  return bytes;
}

std::string FileBytes(const std::filesystem::path& path) {
  // Binary mode keeps line-end bytes unchanged, and the buffer iterator below does not skip bytes
  // that look like blanks. A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(NewGameTest, SavesOnlyCommandedGamesWithAutoSaveOn) {
  struct Case {
    int32_t allowSave, autoSave;
    bool saved;
  };
  const char* const files[] = {"zlines.dat", "zcircles.dat", "zclicks.dat"};
  // Both values must be other than 0 for a save; 7 and 2 show that neither is compared with 1.
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, false},
                        {1, 1, true},  {1, 7, true},  {2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AllowSave " << c.allowSave << ", AutoSave " << c.autoSave);
    // Files left by an earlier case would pass for a save by this one. Removing a file that does
    // not exist is no error.
    for (const char* name : files) std::filesystem::remove(name);
    Game.AutoSave = c.autoSave;
    BUILDCIR(c.allowSave);
    for (const char* name : files) EXPECT_EQ(std::filesystem::exists(name), c.saved) << name;
    // What was saved is the new puzzle, as scrambled.
    if (c.saved) {
      EXPECT_EQ(FileBytes("zcircles.dat"), CircleRecords(Game.Circles));
    }
  }
}

}  // namespace
