// A save killed at any moment: a child process saves one game after another
// on the real disk and is killed at a random moment, hundreds of times; the
// next restore must find the whole last game saved before the kill or the
// whole game being saved, never a mixture.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "view/surface.h"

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

Board Expected(int32_t g) {
  SetGame(g);
  return {Game.Circles, Game.Lines, Game.Clicks, Game.Ticks};
}

Board Current() { return {Game.Circles, Game.Lines, Game.Clicks, Game.Ticks}; }

class SaveCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    // On the disk of the build tree: a memory file system would lose nothing
    // to a crash and hide what a save leaves on a real one.
    folder_ = fs::path(VENNIX_DISK_FOLDER) / ("save-crash-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    headless::Reset();
  }
  fs::path folder_, previous_;
};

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
  for (int32_t g = 1; g <= 400; ++g) {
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

    ResetGameState();
    headless::ClearLog();
    RESTOREG();
    // Neither a refusal nor an error: the restore went through.
    for (const std::string& line : headless::Log())
      ASSERT_EQ(line.rfind("TimerStart", 0), 0u) << line;
    Board restored = Current();
    if (restored == Expected(g)) {
      saved = g;
      ++replaced;
    } else {
      ASSERT_TRUE(restored == Expected(saved)) << "a mixture of games: clicks " << restored.clicks;
      ++kept;
    }
    for (const char* name : {"zlines.dat.tmp", "zcircles.dat.tmp", "zclicks.dat.tmp", "zsaved.set"})
      EXPECT_FALSE(FileExists(name)) << name;
  }
  std::printf("kept the old game %d times, found the new one %d times\n", kept, replaced);
}

}  // namespace
