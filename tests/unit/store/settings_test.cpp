// The settings file: defaults, the exact text written, what a hand-edited
// file keeps, the window placement and files that cannot be written.
#include <filesystem>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/messages.h"
#include "shell/events.h"
#include "store/profile_file.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace {

// Drives SETTINGS("get") and SETTINGS("save") against one ini file in the test's own folder. A
// test writes the file as text, a get fills the global Game and places the headless window, and a
// save writes Game and the window's rectangle back. The result is then compared as raw text, or
// through ProfileParse and ProfileGet where only single keys matter. Because a save writes
// whatever Game holds at that moment, a test that wants defaults or file values in the output runs
// a get first.
class Settings : public StoreTest {
 protected:
  // Folder() ends with a separator, so the name can be appended directly.
  std::string Path() const { return Folder() + "vennix.ini"; }
  // The bytes come back unconverted, so a comparison also sees whether a line ends in CR LF or a
  // bare LF.
  std::string Saved() const { return ReadText(Path()); }
};

// A number that is not negative has a blank where its sign would stand, hence "= 200"; a negative
// one follows the equals sign directly, as in "=-8".
const char* const DefaultFile =
    "[All]\r\n"
    "Left= 200\r\n"
    "Top= 200\r\n"
    "Width= 800\r\n"
    "Height= 600\r\n"
    "R= 20\r\n"
    "CircleCount= 5\r\n"
    "LineCount= 12\r\n"
    "ShowCNumbers= 0\r\n"
    "ShowLNumbers= 0\r\n"
    "ShowCrossList= 0\r\n"
    "ShowPause= 0\r\n"
    "ShowStats= 1\r\n"
    "HideCircles= 0\r\n"
    "SmallFont= 0\r\n"
    "ShowTime= 1\r\n"
    "MaxLoopCount= 10000\r\n"
    "AutoSave= 0\r\n"
    "Celebrate= 1\r\n"
    "RecordEasy= 4000\r\n"
    "RecordMedium= 4000\r\n"
    "RecordHard= 4000\r\n"
    "QuickSolve= 0\r\n";

TEST_F(Settings, GetWithoutAFileGivesTheDefaults) {
  // Planting 7 makes the zero expected below prove that the get assigns AutoSave and does not
  // merely leave it alone.
  Game.AutoSave = 7;  // the empty default text reads as 0
  SETTINGS("get");
  // Comparing the whole log also checks the order, move before resize, and that no message box was
  // shown for the absent file.
  EXPECT_EQ(headless::Log(),
            (std::vector<std::string>{"WindowMoveTo 200 200", "WindowSetOuterSize 800 600"}));
  const GameState& g = Game;
  EXPECT_EQ(g.R, 20);
  EXPECT_EQ(g.CircleCount, 5);
  EXPECT_EQ(g.LineCount, 12);
  EXPECT_EQ(g.MaxLoopCount, 10000);
  EXPECT_EQ(g.ShowStats, 1);
  EXPECT_EQ(g.ShowTime, 1);
  EXPECT_EQ(g.Celebrate, 1);
  EXPECT_EQ(g.RecordEasy, 4000);
  EXPECT_EQ(g.RecordMedium, 4000);
  EXPECT_EQ(g.RecordHard, 4000);
  for (int32_t flag : {g.ShowCNumbers, g.ShowLNumbers, g.ShowCrossList, g.ShowPause, g.HideCircles,
                       g.SmallFont, g.AutoSave, g.QuickSolve})
    EXPECT_EQ(flag, 0);
  EXPECT_FALSE(FileExists(Path()));  // reading writes nothing
}

// The get supplies the default numbers; a save straight after the fixture's reset would have only
// the reset state to write.
TEST_F(Settings, FirstSaveWritesTheSectionAndEveryKeyInOrder) {
  SETTINGS("get");
  SETTINGS("save");
  EXPECT_EQ(Saved(), DefaultFile);
  EXPECT_FALSE(FileExists(Path() + ".tmp"));
}

TEST_F(Settings, GetThenSaveKeepsEveryNumber) {
  // Each value differs from its default, so a key that was skipped on reading shows up as a wrong
  // number. The extremes of int32_t are included; the lowest is spelled -2147483647 - 1 because
  // 2147483648 does not fit an int before the minus is applied.
  const std::vector<std::pair<std::string, int32_t>> keys = {
      {"Left", -8},
      {"Top", 3},
      {"Width", 1234},
      {"Height", 987},
      {"R", 12},
      {"CircleCount", 8},
      {"LineCount", 20},
      {"ShowCNumbers", 1},
      {"ShowLNumbers", 1},
      {"ShowCrossList", 1},
      {"ShowPause", 1},
      {"ShowStats", 0},
      {"HideCircles", 1},
      {"SmallFont", 1},
      {"ShowTime", 0},
      {"MaxLoopCount", -1},
      {"AutoSave", 1},
      {"Celebrate", 0},
      {"RecordEasy", 17},
      {"RecordMedium", 0},
      {"RecordHard", -2147483647 - 1},
      {"QuickSolve", 2147483647},
  };
  std::string file = "[All]\r\n";
  // No blank follows the equals sign here, which lets the last check tell a rewritten line from
  // the original.
  for (const auto& [key, value] : keys) file += key + "=" + std::to_string(value) + "\r\n";
  WriteText(Path(), file);

  SETTINGS("get");
  SETTINGS("save");
  ProfileText saved = ProfileParse(ReadBytes(Path()));
  for (const auto& [key, value] : keys)
    EXPECT_EQ(ProfileGet(saved, "All", key), std::to_string(value)) << key;
  // That is 22 keys and the section line, 23 in all; the final line end does not count as a
  // further line.
  EXPECT_EQ(saved.lines.size(), keys.size() + 1);  // changed in place, nothing added
  EXPECT_EQ(saved.lines[1], "Left=-8");
  // Written as "Top=3" above, so the blank shows that the line was really rewritten.
  EXPECT_EQ(saved.lines[2], "Top= 3");
}

TEST_F(Settings, AHandEditedFileKeepsWhatItHolds) {
  // R=99 belongs to another section and must not be taken. The section and key names differ in
  // case from the program's own, one key is indented, and one line ends in a bare LF.
  WriteText(Path(),
            "; my settings\r\n"
            "[Other]\r\n"
            "R=99\r\n"
            "\r\n"
            "[all]\r\n"
            "  r = 8\r\n"
            "circlecount=8\n"
            "; a comment inside\r\n"
            "ShowStats =\r\n"
            "\r\n"
            "[More]\r\n"
            "x=1\r\n");
  SETTINGS("get");
  EXPECT_EQ(Game.R, 8);
  EXPECT_EQ(Game.CircleCount, 8);
  EXPECT_EQ(Game.ShowStats, 0);  // present and empty: 0, not the default
  // This key is missing from the file, so it gets its default, unlike ShowStats, which is there
  // without a value.
  EXPECT_EQ(Game.ShowTime, 1);
  SETTINGS("save");
  // Keys already present keep their place, spelling and indentation. The missing ones follow in
  // the usual order after the section's last filled line, ahead of the blank line that separates
  // it from [More].
  EXPECT_EQ(Saved(),
            "; my settings\r\n"
            "[Other]\r\n"
            "R=99\r\n"
            "\r\n"
            "[all]\r\n"
            "  r = 8\r\n"
            "circlecount= 8\n"  // its own line end stays
            "; a comment inside\r\n"
            "ShowStats = 0\r\n"
            "Left= 200\r\n"
            "Top= 200\r\n"
            "Width= 800\r\n"
            "Height= 600\r\n"
            "LineCount= 12\r\n"
            "ShowCNumbers= 0\r\n"
            "ShowLNumbers= 0\r\n"
            "ShowCrossList= 0\r\n"
            "ShowPause= 0\r\n"
            "HideCircles= 0\r\n"
            "SmallFont= 0\r\n"
            "ShowTime= 1\r\n"
            "MaxLoopCount= 10000\r\n"
            "AutoSave= 0\r\n"
            "Celebrate= 1\r\n"
            "RecordEasy= 4000\r\n"
            "RecordMedium= 4000\r\n"
            "RecordHard= 4000\r\n"
            "QuickSolve= 0\r\n"
            "\r\n"
            "[More]\r\n"
            "x=1\r\n");
}

TEST_F(Settings, ValueTextsAsRead) {
  // The member pointer lets one loop check whichever field the line sets.
  struct Case {
    std::string line;
    int32_t GameState::*field;
    int32_t expected;
  };
  // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. &H1F is hexadecimal, 16 + 15
  // = 31, and a number too large stops at the int32_t maximum. In the two long cases the 7 is
  // character 259, still seen, and then character 260, cut off, which leaves only zeros.
  const Case cases[] = {
      {"R=8", &GameState::R, 8},
      {"R= 8", &GameState::R, 8},
      {"R = 8 ", &GameState::R, 8},
      {"R=12.5", &GameState::R, 12},
      {"R=13.5", &GameState::R, 14},
      {"R=&H1F", &GameState::R, 31},
      {"R=letters", &GameState::R, 0},
      {"R=", &GameState::R, 0},
      {"R=\"16\"", &GameState::R, 16},
      {"R=\t-3\t", &GameState::R, -3},
      {"R=99999999999", &GameState::R, 2147483647},
      // Only the first 259 characters of a value are seen.
      {"R=" + std::string(258, '0') + "7", &GameState::R, 7},
      {"R=" + std::string(259, '0') + "7", &GameState::R, 0},
      {"ShowStats=", &GameState::ShowStats, 0},
      {"AutoSave=1", &GameState::AutoSave, 1},
  };
  for (const Case& c : cases) {
    WriteText(Path(), "[All]\r\n" + c.line + "\r\n");
    // Game is not reset between cases, so the 0 for "R=letters" has to replace the 31 of the case
    // before it.
    SETTINGS("get");
    EXPECT_EQ(Game.*c.field, c.expected) << c.line.substr(0, 40);
  }
}

// Files as players and their editors leave them, read and saved as the
// Windows profile functions read them: a save writes R where they will look
// for it and leaves section B as it was.
TEST_F(Settings, PlayersFilesInEveryFormReadAndSaveAsTheProfileFunctionsDo) {
  // UTF-16 text, high byte first, behind its byte order mark. The last digit stands in a literal
  // of its own because "\03" would be read as a single octal escape.
  const char be[] =
      "\xFE\xFF\0[\0A\0l\0l\0]\0\r\0\n\0R\0=\0"
      "8\0\r\0\n\0[\0B\0]\0\r\0\n\0R\0=\0"
      "3";
  struct Case {
    std::string file;
    int32_t r;
  };
  // A lone CR ends a line too. The default 20 marks the files where R=8 is not found: the header
  // lacks its bracket or has one too many, or an R without an equals sign comes first. The
  // explicit length keeps the zero bytes of the UTF-16 text and drops the literal's terminator.
  const Case cases[] = {
      {"[All]\rR=8\r[B]\rR=3\r", 8},           {std::string(be, sizeof be - 1), 8},
      {"[All\r\nR=8\r\n[B]\r\nR=3", 20},       {"[All]]\r\nR=8\r\n[B]\r\nR=3", 20},
      {"[All]\r\nR\r\nR=8\r\n[B]\r\nR=3", 20}, {"[All]\r\nR=\f8\f\r\n\x1A[B]\x1A\r\nR=\v3", 8},
  };
  for (const Case& c : cases) {
    WriteText(Path(), c.file);
    SETTINGS("get");
    EXPECT_EQ(Game.R, c.r) << c.file;
    // 9 is none of the values read, so finding it afterwards proves that this save wrote it.
    Game.R = 9;
    SETTINGS("save");
    ProfileText saved = ProfileParse(ReadBytes(Path()));
    // The save keeps the file's encoding: only the file that began as big-endian may come back so.
    EXPECT_EQ(saved.bigEndian, c.file[0] == '\xFE') << c.file;
    EXPECT_EQ(ProfileGet(saved, "All", "R"), "9") << c.file;
    EXPECT_EQ(ProfileGet(saved, "B", "R"), "3") << c.file;
  }
}

TEST_F(Settings, AMaximisedOrMinimisedWindowKeepsThePlacementKeys) {
  const std::string before = "[All]\r\nLeft=5\r\nTop=6\r\nWidth=700\r\nHeight=500\r\nR=30\r\n";
  for (bool maximised : {true, false}) {
    WriteText(Path(), before);
    SETTINGS("get");
    // Were this rectangle saved, Left would become -4 and Width 1924 + 4 = 1928.
    headless::SetOuterRect({-4, -4, 1924, 1084});
    // Each pass sets both flags, so nothing is left over from the pass before.
    headless::SetMaximised(maximised);
    headless::SetMinimised(!maximised);
    SETTINGS("save");
    ProfileText saved = ProfileParse(ReadBytes(Path()));
    // Stops the test before the slice below could run past the end of the lines.
    ASSERT_GE(saved.lines.size(), 6u);
    // The four placement lines still lack the blank a save puts in, while "R= 30" has it: the save
    // ran and passed over the placement alone.
    EXPECT_EQ(
        std::vector<std::string>(saved.lines.begin(), saved.lines.begin() + 6),
        (std::vector<std::string>{"[All]", "Left=5", "Top=6", "Width=700", "Height=500", "R= 30"}))
        << (maximised ? "maximised" : "minimised");
    EXPECT_EQ(ProfileGet(saved, "All", "QuickSolve"), "0");
  }
}

TEST_F(Settings, TheWindowIsPlacedFromTheFileAndSavedFromItsRectangle) {
  WriteText(Path(), "[All]\r\nLeft=-8\r\nTop=12\r\nWidth=640\r\nHeight=480\r\n");
  SETTINGS("get");
  EXPECT_EQ(headless::Log(),
            (std::vector<std::string>{"WindowMoveTo -8 12", "WindowSetOuterSize 640 480"}));
  // The rectangle holds edges, the file holds sizes: 1010 - 10 = 1000 wide and 720 - 20 = 700
  // high.
  headless::SetOuterRect({10, 20, 1010, 720});
  SETTINGS("save");
  ProfileText saved = ProfileParse(ReadBytes(Path()));
  EXPECT_EQ(
      std::vector<std::string>(saved.lines.begin(), saved.lines.begin() + 5),
      (std::vector<std::string>{"[All]", "Left= 10", "Top= 20", "Width= 1000", "Height= 700"}));
}

TEST_F(Settings, AFileThatCannotBeWrittenIsLeftWholeAndNotReported) {
  const std::string before = "[All]\r\nR=8\r\n";
  WriteText(Path(), before);
  SETTINGS("get");
  // Gives the save a changed value, so an unchanged file cannot be mistaken for a successful write
  // of the same number.
  Game.R = 30;
  // The get has logged the window's move and resize; without clearing them the empty log expected
  // below would fail.
  headless::ClearLog();
  headless::FailFileWrite(0, 61);
  SETTINGS("save");
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(FileExists(Path() + ".tmp"));
  EXPECT_TRUE(headless::Log().empty());

  // A folder that does not exist: nothing is written and nothing reported.
  headless::SetSettingsFolder(Folder() + "missing" + Folder().back());
  SETTINGS("save");
  EXPECT_TRUE(headless::Log().empty());
  EXPECT_FALSE(FileExists(Folder() + "missing" + Folder().back() + "vennix.ini"));
}

TEST_F(Settings, AFileThatCannotBeReadGivesTheDefaultsAndIsNotReplaced) {
  const std::string before = "; mine\r\n[All]\r\nR=8\r\n";
  WriteText(Path(), before);
  headless::FailFileRead(0, 70);
  SETTINGS("get");
  EXPECT_EQ(Game.R, 20);
  // Replacing it would lose whatever it holds besides the settings.
  headless::FailFileRead(0, 70);
  // A save changes the existing text in place and so has to read it first; when that read fails it
  // must give up instead of starting a new file.
  SETTINGS("save");
  EXPECT_EQ(Saved(), before);
}

#ifndef _WIN32
// A settings file kept elsewhere through a symbolic link (say, in a folder
// of the player's own settings) is written where it lies; the link stays.
TEST_F(Settings, ALinkedFileIsWrittenThroughItsLink) {
  namespace fs = std::filesystem;
  // Relative paths work here because the fixture makes the test's folder the working folder.
  fs::create_directory("kept");
  WriteText("kept/vennix.ini", "[All]\r\nR=8\r\n");
  fs::create_symlink("kept/vennix.ini", Path());
  SETTINGS("get");
  EXPECT_EQ(Game.R, 8);
  SETTINGS("save");
  // Putting a new file at the link's own path would turn the link into an ordinary file and leave
  // the kept one outdated.
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_EQ(fs::read_symlink(Path()), "kept/vennix.ini");
  const std::string saved = ReadText("kept/vennix.ini");
  // With position 0, rfind matches at the start only, so this is a test for a prefix.
  EXPECT_EQ(saved.rfind("[All]\r\nR= 8\r\nLeft= ", 0), 0u) << saved;
  EXPECT_NE(saved.find("\r\nQuickSolve= 0\r\n"), std::string::npos) << saved;
}
#endif

TEST_F(Settings, OtherModesDoNothing) {
  WriteText(Path(), "[All]\r\nR=8\r\n");
  // The mode must match exactly, case included.
  for (const char* mode : {"Get", "SAVE", "", "load"}) SETTINGS(mode);
  EXPECT_TRUE(headless::Log().empty());
  // 0 is the reset state: neither the file's 8 nor the default 20 was loaded.
  EXPECT_EQ(Game.R, 0);
  EXPECT_EQ(Saved(), "[All]\r\nR=8\r\n");
}

TEST_F(Settings, AFolderBeyondTheClassicPathLimitWorks) {
  std::string folder = Folder();
  const char separator = folder.back();
  while (folder.size() < 300) folder += std::string(40, 'd') + separator;
  // Going through u8string makes the path be read as UTF-8, whatever the system's narrow encoding
  // is.
  std::filesystem::create_directories(std::u8string(folder.begin(), folder.end()));
  headless::SetSettingsFolder(folder);
  SETTINGS("get");
  Game.R = 33;
  SETTINGS("save");
  // Wipes the value so that the 33 below can come only from the file.
  Game.R = 0;
  SETTINGS("get");
  EXPECT_EQ(Game.R, 33);
  FileDelete(folder + "vennix.ini");
}

// Values that merely look odd are kept as read; whatever a new game then
// makes of them, it must come back with a board whose lines join circles on it.
TEST_F(Settings, AbsurdValuesThenNewGameKeepTheBoardWhole) {
  const char* const sets[] = {
      "R=0\r\nCircleCount=0\r\nLineCount=0\r\nMaxLoopCount=0\r\n",
      "R=-20\r\nCircleCount=-5\r\nLineCount=-12\r\nMaxLoopCount=-1\r\n",
      "R=2147483647\r\nCircleCount=3\r\nLineCount=30\r\n",
      "CircleCount=1\r\nLineCount=1000\r\nMaxLoopCount=2147483647\r\n",
      "CircleCount=2\r\nLineCount=2147483647\r\n",
      "R=1\r\nCircleCount=2147483647\r\nLineCount=2147483647\r\nMaxLoopCount=100\r\n",
  };
  for (const char* set : sets) {
    SCOPED_TRACE(set);
    // Repeats the fixture's preparation, so that no set inherits the board or settings of the one
    // before.
    headless::Reset();
    ResetGameState();
    headless::SetSettingsFolder(Folder());
    WriteText(Path(), std::string("[All]\r\n") + set);
    shell::DLGPROC(MainWindow, WM_INITDIALOG, 0, 0);
    shell::DLGPROC(MainWindow, WM_COMMAND, IDM_NEWGAME, 0);
    // A new game may leave work to other threads; the board can be read only when they have
    // finished.
    headless::JoinThreads();
    int32_t circles = UpperBound(Game.Circles);
    // Circles and lines are numbered from 1, so the check starts there and UpperBound gives the
    // last valid number.
    for (int32_t i = 1; i <= UpperBound(Game.Lines); ++i) {
      const Line& l = Game.Lines[static_cast<size_t>(i)];
      ASSERT_TRUE(l.c1 >= 1 && l.c1 <= circles && l.c2 >= 1 && l.c2 <= circles) << "line " << i;
    }
  }
}

}  // namespace
