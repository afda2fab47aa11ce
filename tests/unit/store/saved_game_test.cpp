// The saved game: the exact bytes of the three files, the round trip, files
// that are missing or damaged, and saves that fail part-way.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/state.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "shell/events.h"
#include "store/saved_game.h"
#include "store_fixture.h"
#include "view/surface.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

const std::vector<std::string> SaveFiles = {"zlines.dat", "zcircles.dat", "zclicks.dat"};

// The texts drawn since the raster log was last cleared, and whether a
// finished picture was shown.
std::vector<std::string> DrawnTexts() {
  std::vector<std::string> texts;
  for (const headless::RasterOp& op : headless::RasterOps())
    if (op.kind == headless::RasterOp::Kind::Text) texts.push_back(op.text);
  return texts;
}

bool Shown() {
  for (const headless::RasterOp& op : headless::RasterOps())
    if (op.kind == headless::RasterOp::Kind::Show) return true;
  return false;
}

// Everything a save or a restore may touch, to tell that nothing changed.
struct Snapshot {
  std::vector<Circle> circles;
  std::vector<Line> lines;
  std::vector<Circle> solution;
  int32_t clicks, ticks, circleCount, lineCount;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  return {Game.Circles, Game.Lines,       Game.SolutionCircles, Game.Clicks,
          Game.Ticks,   Game.CircleCount, Game.LineCount};
}

// A board with every number distinct, negative coordinates included.
void SetBoard(int32_t circles, int32_t lines, int32_t seed) {
  Game.Circles = FreshArray<Circle>(circles);
  for (int32_t i = 1; i <= circles; ++i)
    Game.Circles[static_cast<size_t>(i)] = {seed * 100 + 37 * i, seed * 50 - 11 * i};
  Game.Lines = FreshArray<Line>(lines);
  for (int32_t i = 1; i <= lines; ++i)
    Game.Lines[static_cast<size_t>(i)] = {i % circles + 1, (i * 5 + seed) % circles + 1};
  Game.CircleCount = circles;
  Game.Clicks = seed * 3;
  Game.Ticks = seed * 1000 + 1;
}

Bytes Records(const std::vector<int32_t>& numbers) {
  Bytes out;
  for (int32_t n : numbers)
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> shift));
  return out;
}

// Lines 1 to count, all joining circles 1 and 2, after element 0.
Bytes LinesOf(int count) {
  std::vector<int32_t> n{0, 0};
  for (int i = 0; i < count; ++i) n.insert(n.end(), {1, 2});
  return Records(n);
}

class SavedGame : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    Game.SolutionCircles = FreshArray<Circle>(3);
    Game.SolutionCircles[2] = {5, 6};
    Game.LineCount = 7;
  }

  std::vector<Bytes> Files() const {
    std::vector<Bytes> all;
    for (const std::string& name : SaveFiles) all.push_back(ReadBytes(name));
    return all;
  }

  // The marker a save writes once the three files of `set` are durable.
  static void Mark(const std::vector<Bytes>& set) {
    WriteBytes("zsaved.set", SavedSetMarker(set[0], set[1], set[2]));
  }

  // Restores and checks that nothing of the game or the timer changed.
  void ExpectRestoreRefused(const std::string& what, bool expectMessage) {
    SCOPED_TRACE(what);
    SetBoard(5, 9, 4);
    TimerStop(ID_TIMER);
    Snapshot before = Take();
    headless::ClearLog();
    headless::ClearRasterOps();
    RESTOREG();
    EXPECT_EQ(headless::CountLog("Beep"), 1);
    EXPECT_TRUE(Take() == before);
    EXPECT_FALSE(headless::TimerRunning(ID_TIMER));
    // A damaged set says why in the status line, once: the text is cleared
    // again after that one drawing.
    if (expectMessage) {
      std::vector<std::string> texts = DrawnTexts();
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Saved game damaged: ", 0) == 0;
      }));
    } else {
      EXPECT_FALSE(Shown());
    }
    EXPECT_TRUE(Game.StatusText.empty());
  }
};

TEST_F(SavedGame, WritesLittleEndianRecordsWithElementZero) {
  Game.Circles = {{0, 0}, {1, 2}, {-1, 258}};
  Game.Lines = {{0, 0}, {1, 2}};
  Game.Clicks = 5;
  Game.Ticks = 0x01020304;
  SAVEGAME();
  EXPECT_EQ(
      Files(),
      (std::vector<Bytes>{
          {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 1, 0, 0},
          {5, 0, 0, 0, 4, 3, 2, 1},
      }));
  EXPECT_TRUE(headless::Log().empty());
}

TEST_F(SavedGame, AHardGameRoundTrips) {
  SetBoard(12, 27, 1);
  TimerStop(ID_TIMER);
  SAVEGAME();
  EXPECT_EQ(ReadBytes("zcircles.dat").size(), 104u);
  EXPECT_EQ(ReadBytes("zlines.dat").size(), 224u);
  EXPECT_EQ(ReadBytes("zclicks.dat").size(), 8u);
  Snapshot saved = Take();

  SetBoard(5, 9, 2);
  Game.LineCount = 12;
  headless::ClearLog();
  headless::ClearRasterOps();
  RESTOREG();
  EXPECT_TRUE(Shown());
  Snapshot restored = Take();
  EXPECT_EQ(restored.circles, saved.circles);
  EXPECT_EQ(restored.lines, saved.lines);
  EXPECT_EQ(restored.solution, saved.solution);  // the solution is not saved
  EXPECT_EQ(restored.clicks, saved.clicks);
  EXPECT_EQ(restored.ticks, saved.ticks);
  EXPECT_EQ(Game.CircleCount, 12);
  EXPECT_EQ(Game.LineCount, 30);
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
  EXPECT_EQ(headless::CountLog("TimerStart 523 250"), 1);
  EXPECT_EQ(headless::CountLog("Beep"), 0);
}

TEST_F(SavedGame, FileSizesGiveTheCountsAndRaggedTailsAreIgnored) {
  struct Case {
    size_t circleBytes, lineBytes;
    int32_t circleCount, lineCount, lines;
  };
  const Case cases[] = {
      {80, 8 * 10, 9, 7, 9},      // no difficulty: LineCount stays
      {107, 8 * 28, 12, 30, 27},  // the last 3 bytes are ignored
      {48, 8 * 13 + 7, 5, 12, 12}, {72, 8 * 21, 8, 20, 20}, {8, 8, 0, 7, 0},  // an empty board
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circleBytes);
    Bytes circles(c.circleBytes, 0);
    for (size_t i = 8; i + 8 <= c.circleBytes; i += 8) circles[i] = static_cast<uint8_t>(i);
    std::vector<int32_t> lineNumbers{0, 0};
    for (int32_t i = 1; i <= c.lines; ++i) {
      lineNumbers.push_back(1);
      lineNumbers.push_back(c.circleCount);
    }
    Bytes lines = Records(lineNumbers);
    lines.resize(c.lineBytes, 0xEE);
    WriteBytes("zcircles.dat", circles);
    WriteBytes("zlines.dat", lines);
    WriteBytes("zclicks.dat", Records({3, 4}));
    Game.LineCount = 7;
    RESTOREG();
    EXPECT_EQ(Game.CircleCount, c.circleCount);
    EXPECT_EQ(UpperBound(Game.Circles), c.circleCount);
    EXPECT_EQ(Game.LineCount, c.lineCount);
    EXPECT_EQ(UpperBound(Game.Lines), c.lines);
    if (c.circleCount > 0) {
      EXPECT_EQ(Game.Circles.back().x, c.circleCount * 8 % 256);
    }
    EXPECT_EQ(Game.Clicks, 3);
    EXPECT_EQ(Game.Ticks, 4);
  }
}

TEST_F(SavedGame, AMissingFileBeepsOnceAndChangesNothing) {
  for (const std::string& missing : SaveFiles) {
    SetBoard(8, 20, 3);
    SAVEGAME();
    FileDelete(missing);
    ExpectRestoreRefused(missing + " missing", false);
  }
  // A folder of that name is no file.
  SAVEGAME();
  FileDelete("zclicks.dat");
  std::filesystem::create_directory("zclicks.dat");
  ExpectRestoreRefused("zclicks.dat a folder", false);
}

TEST_F(SavedGame, DamagedFilesAreRefused) {
  const Bytes circles = Records({0, 0, 10, 10, 20, 20, 30, 30});  // 3 circles
  const Bytes lines = Records({0, 0, 1, 2, 2, 3});
  const Bytes clicks = Records({1, 2});
  struct Case {
    std::string what;
    Bytes circles, lines, clicks;
  };
  const Case cases[] = {
      {"zcircles.dat short", Bytes(7, 0), lines, clicks},
      {"zcircles.dat empty", Bytes{}, lines, clicks},
      {"zlines.dat short", circles, Bytes(7, 0), clicks},
      {"zclicks.dat short", circles, lines, Bytes(7, 0)},
      {"zclicks.dat empty", circles, lines, Bytes{}},
      {"line end 0", circles, Records({0, 0, 1, 2, 0, 3}), clicks},
      {"line end beyond the circles", circles, Records({0, 0, 1, 4}), clicks},
      {"negative line end", circles, Records({0, 0, -1, 2}), clicks},
      {"a line and no circles", Records({0, 0}), Records({0, 0, 1, 1}), clicks},
      {"too many circles", Bytes(8 * 1002, 0), Records({0, 0}), clicks},
      {"too many lines", circles, LinesOf(3001), clicks},
  };
  for (const Case& c : cases) {
    WriteBytes("zcircles.dat", c.circles);
    WriteBytes("zlines.dat", c.lines);
    WriteBytes("zclicks.dat", c.clicks);
    ExpectRestoreRefused(c.what, true);
  }
  // The largest board the generator builds still restores.
  WriteBytes("zcircles.dat", Bytes(8 * 1001 + 7, 0));
  WriteBytes("zlines.dat", LinesOf(3000));
  RESTOREG();
  EXPECT_EQ(Game.CircleCount, 1000);
  EXPECT_EQ(UpperBound(Game.Lines), 3000);
}

// A huge file is refused from its size: it is never read whole (a sparse file
// takes no room on the disk, but reading it would take its size in memory).
// No read takes more than the file of a largest board and a byte.
TEST_F(SavedGame, AHugeFileIsRefusedUnread) {
  SetBoard(5, 9, 2);
  SAVEGAME();
  for (const std::string& name : {std::string("zcircles.dat"), std::string("zlines.dat")}) {
    SAVEGAME();
    std::filesystem::resize_file(name, uint64_t{256} << 20);
    ExpectRestoreRefused(name + " of 256 MiB", true);
    EXPECT_LE(headless::LargestFileRead(), size_t{8} * 3002) << name;
  }
}

TEST_F(SavedGame, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  for (int failing = 0; failing < 3; ++failing) {
    SCOPED_TRACE(failing);
    SetBoard(5, 9, 2);
    TimerStop(ID_TIMER);
    Snapshot before = Take();
    headless::ClearLog();
    headless::FailFileRead(failing, 70);
    RESTOREG();
    EXPECT_EQ(headless::Log(),
              std::vector<std::string>{
                  "MessageBoxOkCancel Untrapped Error #70 (Permission denied)\r\nhas occurred "
                  "following execution of RESTOREG\r\n\r\nPress OK to continue, Cancel to "
                  "terminate"});
    EXPECT_TRUE(Take() == before);
    EXPECT_FALSE(headless::TimerRunning(ID_TIMER));
  }
}

TEST_F(SavedGame, ASaveThatFailsPartWayKeepsThePreviousSave) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  const std::vector<Bytes> first = Files();
  SetBoard(5, 9, 2);
  const std::string box =
      "MessageBoxOkCancel Untrapped Error #61 (Disk full)\r\nhas occurred following execution "
      "of SAVEGAME\r\n\r\nPress OK to continue, Cancel to terminate";
  // The three files, then the marker that calls them complete.
  for (int failing = 0; failing < 4; ++failing) {
    SCOPED_TRACE(failing);
    headless::ClearLog();
    headless::FailFileWrite(failing, 61);
    SAVEGAME();
    EXPECT_EQ(headless::Log(), std::vector<std::string>{box});
    EXPECT_EQ(Files(), first);
    for (const std::string& name : SaveFiles) EXPECT_FALSE(FileExists(name + ".tmp")) << name;
    EXPECT_FALSE(FileExists("zsaved.set"));
    EXPECT_FALSE(FileExists("zsaved.set.tmp"));
  }
  // Without a failure the new game replaces the old one whole, shorter files
  // included.
  SAVEGAME();
  EXPECT_EQ(ReadBytes("zlines.dat").size(), 80u);
  EXPECT_EQ(ReadBytes("zcircles.dat").size(), 48u);
}

// A file the player made read-only is kept, and so is the rest of the old
// game with it: the save fails before any file is replaced.
TEST_F(SavedGame, AReadOnlySavedFileFailsTheSaveAndKeepsTheOldGame) {
  SetBoard(8, 20, 2);
  SAVEGAME();
  const std::vector<Bytes> old = Files();
  for (const char* name : {"zlines.dat", "zcircles.dat"}) {
    SCOPED_TRACE(name);
    SetReadOnly(name, true);
    SetBoard(5, 9, 3);
    headless::ClearLog();
    SAVEGAME();
    EXPECT_EQ(headless::Log(),
              std::vector<std::string>{ErrorBox("70 (Permission denied)", "SAVEGAME")});
    EXPECT_EQ(Files(), old);
    for (const std::string& file : SaveFiles) EXPECT_FALSE(FileExists(file + ".tmp")) << file;
    EXPECT_FALSE(FileExists("zsaved.set"));
    EXPECT_FALSE(FileExists("zsaved.set.tmp"));
    // The old game is still the saved one.
    headless::ClearLog();
    RESTOREG();
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(Game.CircleCount, 8);
    EXPECT_EQ(UpperBound(Game.Lines), 20);
    SetReadOnly(name, false);
  }
}

// A file made read-only after the new set was marked complete stops its
// renames: that touch tells the error and gives the new set up, and the
// saved game works again from the next touch on.
TEST_F(SavedGame, AFileMadeReadOnlyDuringTheRenamesBlocksOnlyOneTouch) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  const std::vector<Bytes> fresh = Files();
  SetBoard(8, 20, 2);
  SAVEGAME();
  const std::vector<Bytes> old = Files();
  for (size_t i = 0; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i] + ".tmp", fresh[i]);
  Mark(fresh);
  SetReadOnly("zcircles.dat", true);

  SetBoard(5, 9, 3);
  headless::ClearLog();
  RESTOREG();
  EXPECT_EQ(headless::Log(),
            std::vector<std::string>{ErrorBox("70 (Permission denied)", "RESTOREG")});
  EXPECT_EQ(Game.CircleCount, 5);
  EXPECT_EQ(Files(), old);
  for (const std::string& name : SaveFiles) EXPECT_FALSE(FileExists(name + ".tmp")) << name;
  EXPECT_FALSE(FileExists("zsaved.set"));

  headless::ClearLog();
  RESTOREG();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(Game.CircleCount, 8);
  SetReadOnly("zcircles.dat", false);
  SetBoard(5, 9, 3);
  SAVEGAME();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(ReadBytes("zcircles.dat").size(), 48u);

  // A file already renamed into place stops nothing when made read-only.
  for (size_t i = 1; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i] + ".tmp", fresh[i]);
  WriteBytes("zlines.dat", fresh[0]);
  Mark(fresh);
  SetReadOnly("zlines.dat", true);
  headless::ClearLog();
  RESTOREG();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(Files(), fresh);
  EXPECT_FALSE(FileExists("zsaved.set"));
  EXPECT_EQ(Game.CircleCount, 12);
  SetReadOnly("zlines.dat", false);
}

TEST_F(SavedGame, CancelInTheErrorBoxEndsTheProgram) {
  SetBoard(5, 9, 2);
  headless::FailFileWrite(0, 70);
  headless::ScriptOkCancel(false);
  try {
    SAVEGAME();
    FAIL() << "SAVEGAME returned after Cancel";
  } catch (const headless::Terminated& t) {
    EXPECT_EQ(t.exitCode, 255);
  }
  EXPECT_EQ(headless::CountLog("Terminate 255"), 1);
  // Nothing was left behind: no save existed and none was made.
  for (const std::string& name : SaveFiles) EXPECT_FALSE(FileExists(name)) << name;
}

// A save cut short at each of its steps: whoever touches the saved game next
// finds the whole old game or the whole new one, and no leftovers.
TEST_F(SavedGame, ASaveCutShortIsFinishedOrClearedByTheNextTouch) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  const std::vector<Bytes> fresh = Files();
  SetBoard(8, 20, 2);
  SAVEGAME();
  const std::vector<Bytes> old = Files();
  EXPECT_FALSE(FileExists("zsaved.set"));

  // The steps of a save: the three temporaries, the marker, the renames.
  auto temporaries = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) WriteBytes(SaveFiles[i] + ".tmp", fresh[i]);
  };
  auto renamed = [&](size_t count) {
    temporaries(3);
    Mark(fresh);
    for (size_t i = 0; i < count; ++i) {
      FileDelete(SaveFiles[i] + ".tmp");
      WriteBytes(SaveFiles[i], fresh[i]);
    }
  };
  struct Case {
    const char* what;
    std::function<void()> cut;
    const std::vector<Bytes>* expected;
  };
  const Case cases[] = {
      {"one temporary written", [&] { temporaries(1); }, &old},
      {"three temporaries written", [&] { temporaries(3); }, &old},
      {"marker half made",
       [&] {
         temporaries(3);
         WriteText("zsaved.set.tmp", "comp");
       },
       &old},
      {"marked, nothing renamed", [&] { renamed(0); }, &fresh},
      {"marked, zlines.dat renamed", [&] { renamed(1); }, &fresh},
      {"marked, two renamed", [&] { renamed(2); }, &fresh},
      {"marked, all renamed", [&] { renamed(3); }, &fresh},
  };
  const std::pair<const char*, std::function<void()>> touches[] = {
      {"restore", [] { RESTOREG(); }},
      {"start", [] { shell::DLGPROC(MainWindow, WM_INITDIALOG, 0, 0); }},
  };
  for (const auto& [touch, run] : touches) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(touch) + " after " + c.what);
      for (size_t i = 0; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i], old[i]);
      c.cut();
      run();
      EXPECT_EQ(Files(), *c.expected);
      for (const std::string& name : SaveFiles) EXPECT_FALSE(FileExists(name + ".tmp")) << name;
      EXPECT_FALSE(FileExists("zsaved.set"));
      EXPECT_FALSE(FileExists("zsaved.set.tmp"));
    }
  }
  // A restore after a cut save loads the game the files then hold.
  for (size_t i = 0; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i], old[i]);
  renamed(1);
  RESTOREG();
  EXPECT_EQ(Game.CircleCount, 12);
  EXPECT_EQ(UpperBound(Game.Lines), 27);
  // A save after a cut one replaces it whole.
  renamed(2);
  SetBoard(5, 9, 3);
  SAVEGAME();
  EXPECT_EQ(ReadBytes("zcircles.dat").size(), 48u);
  EXPECT_EQ(ReadBytes("zlines.dat").size(), 80u);
  EXPECT_FALSE(FileExists("zsaved.set"));
}

// The marker records each file of the set it completes: the temporary's name,
// its size and its CRC-32 (that of "123456789" is CBF43926).
TEST_F(SavedGame, TheMarkerRecordsTheSizeAndChecksumOfEachFile) {
  const Bytes digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const Bytes marker = SavedSetMarker(digits, {}, Bytes(8, 0));
  EXPECT_EQ(std::string(marker.begin(), marker.end()),
            "zlines.dat.tmp 9 CBF43926\r\nzcircles.dat.tmp 0 00000000\r\n"
            "zclicks.dat.tmp 8 6522DF69\r\ncomplete\r\n");
}

// What may lie beside a saved game, made by a copy, a sync tool, a file
// system that reorders writes or the player, though no crash of a save
// makes it: a restore still loads the whole saved game (or, for a set that
// matches its marker, the whole new one), a save either replaces the set
// whole or tells its error and keeps the old one, and no touch ever leaves a
// mixture of two games.
TEST_F(SavedGame, WhatLiesBesideTheSavedGameNeverBlocksOrMixesIt) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  const std::vector<Bytes> fresh = Files();
  SetBoard(8, 20, 2);
  SAVEGAME();
  const std::vector<Bytes> old = Files();
  namespace fs = std::filesystem;
  auto folder = [](const std::string& name) {
    return [name] {
      fs::create_directory(name);
      WriteText(name + "/inside.txt", "a file of the player's");
    };
  };
  auto temporaries = [&](std::vector<Bytes> set) {
    for (size_t i = 0; i < SaveFiles.size(); ++i)
      if (!set[i].empty()) WriteBytes(SaveFiles[i] + ".tmp", set[i]);
  };
  // Nothing of the game's own beside the three files, but `leftAlone`.
  auto expectNoLeftovers = [](const char* leftAlone) {
    for (const char* name : {"zlines.dat.tmp", "zcircles.dat.tmp", "zclicks.dat.tmp", "zsaved.set",
                             "zsaved.set.tmp"}) {
      if (!leftAlone || std::string(leftAlone) != name) {
        EXPECT_FALSE(fs::exists(name)) << name;
      }
    }
  };
  std::vector<Bytes> flipped = fresh;
  flipped[1][9] ^= 1;  // the same size, one bit changed
  struct Case {
    const char* what;
    std::function<void()> lay;
    const std::vector<Bytes>* restored;  // what the touch leaves in effect
    int saveError;                       // what a save then tells, 0 for nothing
    const char* leftAlone;               // a name the game does not remove
  };
  std::vector<Case> cases = {
      {"a folder zlines.dat.tmp", folder("zlines.dat.tmp"), &old, 70, "zlines.dat.tmp"},
      {"a folder zcircles.dat.tmp", folder("zcircles.dat.tmp"), &old, 70, "zcircles.dat.tmp"},
      {"a folder zclicks.dat.tmp", folder("zclicks.dat.tmp"), &old, 70, "zclicks.dat.tmp"},
      {"a folder zsaved.set.tmp", folder("zsaved.set.tmp"), &old, 70, "zsaved.set.tmp"},
      {"a folder zsaved.set", folder("zsaved.set"), &old, 70, "zsaved.set"},
      {"a marker with only zcircles.dat.tmp",
       [&] {
         temporaries({{}, fresh[1], {}});
         Mark(fresh);
       },
       &old, 0, nullptr},
      {"a marker with three empty temporaries",
       [&] {
         for (const std::string& name : SaveFiles) WriteBytes(name + ".tmp", {});
         Mark(fresh);
       },
       &old, 0, nullptr},
      {"a marker with a temporary changed since",
       [&] {
         temporaries(flipped);
         Mark(fresh);
       },
       &old, 0, nullptr},
      {"a marker of another set",
       [&] {
         temporaries(fresh);
         Mark(flipped);
       },
       &old, 0, nullptr},
      {"a marker of an unknown form",
       [&] {
         temporaries(fresh);
         WriteText("zsaved.set", "complete");
       },
       &old, 0, nullptr},
      {"a marker and a folder zlines.dat.tmp",
       [&] {
         temporaries({{}, fresh[1], fresh[2]});
         folder("zlines.dat.tmp")();
         Mark(fresh);
       },
       &old, 70, "zlines.dat.tmp"},
      // The lines are renamed into place already; a folder took the
      // temporary's name since.
      {"a marked set half renamed and a folder zlines.dat.tmp",
       [&] {
         WriteBytes("zlines.dat", fresh[0]);
         temporaries({{}, fresh[1], fresh[2]});
         folder("zlines.dat.tmp")();
         Mark(fresh);
       },
       &fresh, 70, "zlines.dat.tmp"},
      {"a whole marked set",
       [&] {
         temporaries(fresh);
         Mark(fresh);
       },
       &fresh, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i], old[i]);
    c.lay();
    // A restore works, with no error, and loads one whole game.
    headless::ClearLog();
    RESTOREG();
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(headless::CountLog("Beep"), 0);
    EXPECT_EQ(Files(), *c.restored);
    EXPECT_EQ(Game.CircleCount, c.restored == &old ? 8 : 12);
    EXPECT_EQ(UpperBound(Game.Lines), c.restored == &old ? 20 : 27);
    expectNoLeftovers(c.leftAlone);
    // A save replaces the set whole, or tells its error and keeps it.
    const std::vector<Bytes> before = Files();
    SetBoard(5, 9, 3);
    headless::ClearLog();
    SAVEGAME();
    if (c.saveError == 0) {
      EXPECT_EQ(Boxes(), 0);
      EXPECT_EQ(ReadBytes("zcircles.dat").size(), 48u);
      EXPECT_EQ(ReadBytes("zlines.dat").size(), 80u);
    } else {
      EXPECT_EQ(headless::Log(),
                std::vector<std::string>{ErrorBox(
                    c.saveError == 70 ? "70 (Permission denied)" : "75 (Path/file access error)",
                    "SAVEGAME")});
      EXPECT_EQ(Files(), before);
    }
    expectNoLeftovers(c.leftAlone);
    // The player's folder or pipe is kept as it was.
    if (c.leftAlone) {
      if (fs::is_directory(c.leftAlone))
        EXPECT_EQ(ReadText(std::string(c.leftAlone) + "/inside.txt"), "a file of the player's");
      else
        EXPECT_TRUE(fs::is_fifo(c.leftAlone));
      fs::remove_all(c.leftAlone);
    }
  }
}

// Every name a save or its cleanup may leave in the working folder.
const std::vector<std::string> SetNames = {"zlines.dat",     "zcircles.dat",     "zclicks.dat",
                                           "zlines.dat.tmp", "zcircles.dat.tmp", "zclicks.dat.tmp",
                                           "zsaved.set",     "zsaved.set.tmp"};

// A set marked complete whose renames are refused (a saved file made
// read-only) is given up, and that cleanup cut short at each of its steps
// (a kill) leaves for the next touch the whole old game or the whole new one,
// never old files beside new ones.
TEST_F(SavedGame, AGivenUpSetCutShortLeavesNoMixForTheNextTouch) {
  SetBoard(12, 27, 1);
  SAVEGAME();
  const std::vector<Bytes> fresh = Files();
  SetBoard(8, 20, 2);
  SAVEGAME();
  const std::vector<Bytes> old = Files();

  // The new game saved as far as its marker, cut short before its first
  // rename: the earliest cut that leaves the marker with all three
  // temporaries.
  SetBoard(12, 27, 1);
  bool marked = false;
  for (int cut = 0; cut < 40 && !marked; ++cut) {
    for (size_t i = 0; i < SaveFiles.size(); ++i) WriteBytes(SaveFiles[i], old[i]);
    headless::CutFileChanges(cut);
    try {
      SAVEGAME();
    } catch (const headless::Cut&) {
    }
    headless::CutFileChanges(-1);
    marked = FileExists("zsaved.set");
    for (const std::string& name : SaveFiles) marked = marked && FileExists(name + ".tmp");
  }
  ASSERT_TRUE(marked) << "no save was ever cut between its marker and its renames";
  std::vector<std::pair<std::string, Bytes>> left;
  for (const std::string& name : SetNames)
    if (FileExists(name)) left.emplace_back(name, ReadBytes(name));

  bool finished = false;
  for (int cut = 0; cut < 40 && !finished; ++cut) {
    SCOPED_TRACE(testing::Message() << "cleanup cut at change " << cut);
    for (const std::string& name : SetNames) FileDelete(name);
    for (const auto& [name, bytes] : left) WriteBytes(name, bytes);
    SetReadOnly("zcircles.dat", true);
    headless::CutFileChanges(cut);
    try {
      RESTOREG();
      finished = true;
    } catch (const headless::Cut&) {
    }
    headless::CutFileChanges(-1);
    SetReadOnly("zcircles.dat", false);
    // The next touch, with nothing in the way.
    RESTOREG();
    const std::vector<Bytes> files = Files();
    EXPECT_TRUE(files == old || files == fresh) << "a mix of the old and the new game";
    for (const std::string& name : SaveFiles) EXPECT_FALSE(FileExists(name + ".tmp")) << name;
    EXPECT_FALSE(FileExists("zsaved.set"));
  }
  EXPECT_TRUE(finished);
}

}  // namespace
