// The operating system's file calls under the store: what each failure is
// called, the same on Linux and on Windows.
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "store_fixture.h"

namespace {

using Files = StoreTest;

TEST_F(Files, FailuresAnswerTheProgramsErrorNumbers) {
  std::filesystem::create_directory("folder");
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
}

}  // namespace
