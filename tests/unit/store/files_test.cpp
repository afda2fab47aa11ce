// The real file calls of this system under the store: what each failure is
// called, the same on Linux and on Windows; names that are no regular file,
// read-only files and huge files.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/state.h"
#include "platform/files.h"
#include "store/profile_file.h"
#include "store/saved_game.h"
#include "store_fixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Files = StoreTest;

TEST_F(Files, FailuresAnswerTheProgramsErrorNumbers) {
  std::filesystem::create_directory("folder");
  WriteBytes("c.dat", {1});
  const std::string missingFolder = Folder() + "nowhere" + Folder().back();
  Bytes bytes;
  struct Case {
    const char* what;
    int error;
    int expected;
  };
  const Case cases[] = {
      {"read a missing file", FileReadAll(Folder() + "missing.dat", bytes), 53},
      {"read a missing file, relative", FileReadAll("missing.dat", bytes), 53},
      {"read in a missing folder", FileReadAll(missingFolder + "a.dat", bytes), 76},
      {"write in a missing folder", FileWriteAll(missingFolder + "a.dat", {1}), 76},
      {"read a folder", FileReadAll("folder", bytes), 70},
      {"write over a folder", FileWriteAll("folder", {1}), 70},
      {"replace from a missing file", FileReplace("missing.dat", "b.dat"), 53},
      {"replace a folder", FileReplace("c.dat", "folder"), 70},
      {"delete a missing file", FileDelete("missing.dat"), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error, c.expected) << c.what;
}

TEST_F(Files, WholeFilesAreWrittenReplacedAndTold) {
  WriteBytes("a.dat", {1, 2, 3});
  WriteBytes("b.dat", {9});
  EXPECT_EQ(FileReplace("b.dat", "a.dat"), 0);
  EXPECT_EQ(ReadBytes("a.dat"), Bytes{9});
  EXPECT_FALSE(FileExists("b.dat"));
  WriteBytes("a.dat", {});  // a rewrite leaves no old bytes
  EXPECT_EQ(ReadBytes("a.dat"), Bytes{});

  std::filesystem::create_directory("folder");
  EXPECT_TRUE(FileExists("a.dat"));
  EXPECT_FALSE(FileExists("folder"));
  EXPECT_EQ(FileDelete("a.dat"), 0);
  EXPECT_FALSE(FileExists("a.dat"));

  // However long the path.
  std::string deep = Folder();
  while (deep.size() < 300) deep += std::string(40, 'd') + Folder().back();
  std::filesystem::create_directories(std::u8string(deep.begin(), deep.end()));
  WriteBytes(deep + "a.tmp", {4, 5});
  EXPECT_EQ(FileReplace(deep + "a.tmp", deep + "a.dat"), 0);
  EXPECT_EQ(ReadBytes(deep + "a.dat"), (Bytes{4, 5}));
}

// A sparse file of 3 GiB takes no room on the disk; reading it whole would
// take 3 GiB of memory.
TEST_F(Files, AReadStopsPastItsLimit) {
  WriteBytes("huge.dat", {1, 2, 3});
  std::filesystem::resize_file("huge.dat", uint64_t{3} << 30);
  Bytes bytes;
  ASSERT_EQ(FileReadAll("huge.dat", bytes, 100), 0);
  EXPECT_EQ(bytes.size(), 101u);
  EXPECT_EQ(bytes[2], 3);
  WriteBytes("small.dat", {1, 2, 3});
  ASSERT_EQ(FileReadAll("small.dat", bytes, 3), 0);
  EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
}

// The profile functions fail on a read-only settings file: the player's
// protection holds, and nothing is left behind.
TEST_F(Files, AReadOnlyFileIsNotReplaced) {
  WriteText("vennix.ini", "[All]\r\nR=8\r\n");
  std::filesystem::permissions("vennix.ini",
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  WriteText("new.ini", "[All]\r\nR=9\r\n");
  EXPECT_EQ(FileReplace("new.ini", "vennix.ini"), 70);
  EXPECT_TRUE(FileExists("new.ini"));

  ProfileText text;
  ASSERT_EQ(ProfileLoad("vennix.ini", text), 0);
  ProfileSet(text, "All", "R", " 12");
  EXPECT_EQ(ProfileStore("vennix.ini", text), 70);
  EXPECT_EQ(ReadText("vennix.ini"), "[All]\r\nR=8\r\n");
  EXPECT_FALSE(FileExists("vennix.ini.tmp"));
  std::filesystem::permissions("vennix.ini", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// A save that would meet a read-only file fails before it replaces any,
// with the error the replace would give.
TEST_F(Files, AReadOnlySavedFileFailsTheSaveBeforeAnyReplace) {
  EXPECT_EQ(FileReplaceRefusal("zlines.dat"), 0);
  Game.Circles = {{0, 0}, {1, 2}, {3, 4}};
  Game.Lines = {{0, 0}, {1, 2}};
  SAVEGAME();
  const Bytes lines = ReadBytes("zlines.dat"), circles = ReadBytes("zcircles.dat");
  EXPECT_EQ(FileReplaceRefusal("zcircles.dat"), 0);
  SetReadOnly("zcircles.dat", true);
  EXPECT_EQ(FileReplaceRefusal("zcircles.dat"), 70);
  Game.Lines = {{0, 0}, {2, 1}, {1, 2}};
  headless::ClearLog();
  SAVEGAME();
  EXPECT_EQ(headless::CountLog(ErrorBox("70 (Permission denied)", "SAVEGAME")), 1);
  EXPECT_EQ(ReadBytes("zlines.dat"), lines);
  EXPECT_EQ(ReadBytes("zcircles.dat"), circles);
  for (const char* name :
       {"zlines.dat.tmp", "zcircles.dat.tmp", "zclicks.dat.tmp", "zsaved.set", "zsaved.set.tmp"})
    EXPECT_FALSE(FileExists(name)) << name;
  SetReadOnly("zcircles.dat", false);
}

#ifdef _WIN32
TEST_F(Files, ADeviceIsNoFile) {
  Bytes bytes;
  EXPECT_EQ(FileReadAll("\\\\.\\NUL", bytes), 75);
  EXPECT_EQ(FileWriteAll("\\\\.\\NUL", {1}), 75);
}
#else
// A pipe without a writer would hold a reader for ever, one without a reader
// a writer. Should a call still wait after ten seconds, a helper thread
// releases it by opening the other end, and the test fails for it.
TEST_F(Files, APipeIsNoFileAndNeverWaitedOn) {
  ASSERT_EQ(mkfifo("vennix.ini", 0644), 0);
  const std::string pipe = Folder() + "vennix.ini";
  signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> done{false}, released{false};
  std::thread rescue([&] {
    for (int waited = 1; !done; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (waited % 100 != 0 || done) continue;
      released = true;
      int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
      if (reader >= 0) close(reader);
    }
  });
  Bytes bytes;
  EXPECT_FALSE(FileExists(pipe));
  EXPECT_EQ(FileReadAll(pipe, bytes), 75);
  EXPECT_EQ(FileWriteAll(pipe, {1}), 75);
  ProfileText text;
  EXPECT_EQ(ProfileLoad(pipe, text), 75);
  done = true;
  rescue.join();
  EXPECT_FALSE(released) << "a call waited on the pipe";
}

// A settings file reached through a symbolic link is rewritten where it lies,
// as a write through the link would rewrite it, and the link stays a link:
// the same link, to the same place. A chain of links that leads back to itself
// is left as it is.
TEST_F(Files, ARewriteThroughALinkKeepsTheLink) {
  namespace fs = std::filesystem;
  fs::create_directories("elsewhere/deeper");
  const std::string absolute = Folder() + "elsewhere/deeper/absolute.ini";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string> > links;  // name, where it leads
    std::string lands;                                        // the file rewritten
    bool existing;
  };
  const Case cases[] = {
      {"a link beside its file", {{"vennix.ini", "real.ini"}}, "real.ini", true},
      {"a link into another folder",
       {{"vennix.ini", "elsewhere/deeper/real.ini"}},
       "elsewhere/deeper/real.ini",
       true},
      {"an absolute link", {{"vennix.ini", absolute}}, absolute, true},
      {"a chain of links, each relative to its own folder",
       {{"vennix.ini", "elsewhere/step.ini"}, {"elsewhere/step.ini", "deeper/real.ini"}},
       "elsewhere/deeper/real.ini",
       true},
      {"a link to a file not there yet",
       {{"vennix.ini", "elsewhere/new.ini"}},
       "elsewhere/new.ini",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.existing) WriteText(c.lands, "; the player's\r\n[All]\r\nR= 8\r\n");
    for (const auto& [name, to] : c.links) ASSERT_EQ(symlink(to.c_str(), name.c_str()), 0);
    ProfileText text;
    ASSERT_EQ(ProfileLoad("vennix.ini", text), c.existing ? 0 : 53);
    ProfileSet(text, "All", "R", " 12");
    EXPECT_EQ(ProfileStore("vennix.ini", text), 0);
    EXPECT_EQ(ReadText(c.lands),
              c.existing ? "; the player's\r\n[All]\r\nR= 12\r\n" : "[All]\r\nR= 12\r\n");
    for (const auto& [name, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(name)) << name;
      EXPECT_EQ(fs::read_symlink(name).string(), to) << name;
      fs::remove(name);
    }
    for (const char* folder : {".", "elsewhere", "elsewhere/deeper"})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    fs::remove(c.lands);
  }
  // A loop leads to no file: nothing is written and the links stay.
  ASSERT_EQ(symlink("loop.ini", "vennix.ini"), 0);
  ASSERT_EQ(symlink("vennix.ini", "loop.ini"), 0);
  ProfileText text;
  ProfileSet(text, "All", "R", " 12");
  EXPECT_EQ(ProfileStore("vennix.ini", text), 75);
  EXPECT_TRUE(fs::is_symlink("vennix.ini"));
  EXPECT_TRUE(fs::is_symlink("loop.ini"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("vennix.ini.tmp")));
}
#endif

}  // namespace
