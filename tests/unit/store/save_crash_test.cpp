// A save killed at any moment, on the real disk, hundreds of times: the next
// restore must find one whole game, the last one saved before the kill or the
// one being saved, never a mixture, and nothing of a cut save left behind.
// On POSIX a forked child makes one save and is killed at a random moment of
// it; on Windows, where a process takes long to start, the test program runs
// itself as a child that saves one game after another until it is killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "store/saved_game.h"
#include "temporary_folder.h"
#include "view/surface.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Game number g: its size and every number in it tell it from its neighbours.
void SetGame(int32_t g) {
  const int32_t circles = 3 + g % 9, lines = 1 + g % 13;
  Game.Circles = FreshArray<Circle>(circles);
  for (int32_t i = 1; i <= circles; ++i)
    Game.Circles[static_cast<size_t>(i)] = {g * 1000 + i, -g * 1000 - i};
  Game.Lines = FreshArray<Line>(lines);
  for (int32_t i = 1; i <= lines; ++i)
    Game.Lines[static_cast<size_t>(i)] = {(g + i) % circles + 1, (g + 2 * i) % circles + 1};
  Game.CircleCount = circles;
  Game.Clicks = g;
  Game.Ticks = g * 7;
}

struct Board {
  std::vector<Circle> circles;
  std::vector<Line> lines;
  int32_t clicks, ticks;
  bool operator==(const Board&) const = default;
};

Board Current() { return {Game.Circles, Game.Lines, Game.Clicks, Game.Ticks}; }

Board Expected(int32_t g) {
  SetGame(g);
  return Current();
}

void FreshPlatform() {
  headless::Reset();
  ResetGameState();
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
}

// On the disk of the build tree: a memory file system would lose nothing to
// a crash and hide what a save leaves on a real one.
fs::path DiskFolder() {
#ifdef _WIN32
  // The build tree as Windows names it: the test program's own folder.
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
#else
  return VENNIX_DISK_FOLDER;
#endif
}

class SaveCrash : public ::testing::Test {
 protected:
  void SetUp() override { FreshPlatform(); }
  void TearDown() override { headless::Reset(); }

  // After a kill: the restore goes through (no refusal, no error) and gives
  // game `newest` or an older one no older than `oldest`; answers which.
  static int32_t RestoreWholeGame(int32_t oldest, int32_t newest) {
    ResetGameState();
    headless::ClearLog();
    RESTOREG();
    for (const std::string& line : headless::Log()) {
      EXPECT_EQ(line.rfind("TimerStart", 0), 0u) << line;
      if (line.rfind("TimerStart", 0) != 0) return -1;
    }
    Board restored = Current();
    int32_t g = restored.clicks;
    EXPECT_TRUE(g >= oldest && g <= newest && restored == Expected(g))
        << "a mixture of games: clicks " << g << ", expected " << oldest << " to " << newest;
    for (const char* name :
         {"zlines.dat.tmp", "zcircles.dat.tmp", "zclicks.dat.tmp", "zsaved.set", "zsaved.set.tmp"})
      EXPECT_FALSE(FileExists(name)) << name;
    return g;
  }

  TemporaryWorkingFolder folder_{DiskFolder()};
};

#ifndef _WIN32

TEST_F(SaveCrash, AKilledSaveLeavesTheWholeOldOrTheWholeNewGame) {
  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  std::mt19937 random(seed);

  // How long a save takes here sets the spread of the kill moments.
  SetGame(0);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) SAVEGAME();
  const auto save = (std::chrono::steady_clock::now() - start) / 5;
  const int64_t spreadUs =
      std::max<int64_t>(50, std::chrono::duration_cast<std::chrono::microseconds>(save).count());

  int32_t saved = 0;  // the game the files hold
  int kept = 0, replaced = 0;
  for (int32_t g = 1; g <= 400 && !HasFailure(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g) + ", seed " + std::to_string(seed));
    SetGame(g);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SAVEGAME();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, spreadUs * 3 / 2)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Either the old game or the new one, as a whole.
    int32_t found = RestoreWholeGame(saved, g);
    if (found == g) ++replaced;
    if (found == saved) ++kept;
    saved = found;
  }
  std::printf("kept the old game %d times, found the new one %d times\n", kept, replaced);
}

#else

// Run only as the child of the test below: saves game after game, from the
// number in VENNIX_SAVE_FROM, in the folder VENNIX_SAVE_FOLDER.
TEST(SaveCrashChild, DISABLED_SavesUntilKilled) {
  const char* from = std::getenv("VENNIX_SAVE_FROM");
  const char* folder = std::getenv("VENNIX_SAVE_FOLDER");
  ASSERT_TRUE(from && folder);
  FreshPlatform();
  fs::current_path(fs::path(folder));
  ASSERT_EQ(FileWriteAll("started.flag", {1}), 0);
  for (int32_t g = std::atoi(from);; ++g) {
    SetGame(g);
    SAVEGAME();
  }
}

TEST_F(SaveCrash, AKilledSaveLeavesTheWholeOldOrTheWholeNewGame) {
  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  std::mt19937 random(seed);
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  std::wstring commandLine =
      L"\"" + program +
      L"\" --gtest_also_run_disabled_tests --gtest_filter=SaveCrashChild.DISABLED_SavesUntilKilled";
  SetEnvironmentVariableW(L"VENNIX_SAVE_FOLDER", folder_.Path().wstring().c_str());

  int32_t saved = 0, next = 1;
  SetGame(0);
  SAVEGAME();
  for (int round = 0; round < 60 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    SetEnvironmentVariableW(L"VENNIX_SAVE_FROM", std::to_wstring(next).c_str());
    FileDelete("started.flag");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    std::wstring line = commandLine;
    // Wine now and then fails to start a process while the machine is busy
    // (many test programs start at once); a few more tries tell that from a
    // child that cannot start at all.
    bool started = false;
    DWORD startError = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child) != 0;
      if (!started) startError = GetLastError();
    }
    ASSERT_TRUE(started) << "the saving child did not start, error " << startError;
    while (!FileExists("started.flag") && WaitForSingleObject(child.hProcess, 1) == WAIT_TIMEOUT) {
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    // Any game from the last one found on, as a whole.
    saved = RestoreWholeGame(saved, 1 << 30);
    next = saved + 1;
  }
  std::printf("the child saved up to game %d\n", saved);
}

#endif

}  // namespace
