// What the shell tests share: a fresh headless platform and game state, a
// folder of their own as working and settings folder, messages sent straight
// to DLGPROC, and a four-circle board to act on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "shell/events.h"
#include "shell/history.h"
#include "shell/start.h"
#include "temporary_folder.h"
#include "view/surface.h"

// Holds the next solve worker in its first wait on real threads, so that a
// test can act while the solve is running, then lets it run to its end.
class HeldSolve {
 public:
  HeldSolve() {
    headless::SetThreadMode(headless::ThreadMode::Real);
    headless::SetSleepHook([this](uint32_t) {
      if (first_.exchange(false)) {
        waiting_.set_value();
        mayProceed_.wait();
      }
    });
  }
  ~HeldSolve() { Finish(); }

  // Whether the worker reached its first wait; when it did not within a
  // minute, it is let go so that a late worker cannot hang the test program.
  bool Reached() {
    if (workerWaits_.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return true;
    Finish();
    return false;
  }

  // Lets the worker go on and waits for its end.
  void Finish() {
    if (finished_) return;
    finished_ = true;
    proceed_.set_value();
    headless::JoinThreads();
    headless::SetSleepHook(nullptr);
  }

 private:
  std::promise<void> waiting_;
  std::future<void> workerWaits_ = waiting_.get_future();
  std::promise<void> proceed_;
  std::shared_future<void> mayProceed_ = proceed_.get_future().share();
  std::atomic<bool> first_{true};
  bool finished_ = false;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    headless::SetSettingsFolder(folder_.Folder());
    shell::PrepareBoardSurface();
    // No move of an earlier test is left to undo, nor a keyboard choice.
    GameGuard guard(GameLock());
    HistoryClear();
  }

  void TearDown() override { headless::Reset(); }

  static intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return shell::DLGPROC(MainWindow, message, wParam, lParam);
  }

  static void Command(uintptr_t wParam) { EXPECT_EQ(Send(WM_COMMAND, wParam), 0); }

  static void Press(uint16_t x, uint16_t y) {
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, PackMousePoint(x, y)), 0);
  }

  static void Move(uint16_t x, uint16_t y, uintptr_t buttons = MK_LBUTTON) {
    EXPECT_EQ(Send(WM_MOUSEMOVE, buttons, PackMousePoint(x, y)), 0);
  }

  static void Release() { EXPECT_EQ(Send(WM_LBUTTONUP), 0); }

  // Circles at the corners of a square, numbered clockwise from the top left.
  // `crossed` joins the diagonals (one crossing), else three sides (none).
  static void SquareBoard(bool crossed) {
    Game.R = 20;
    Game.Circles = {{}, {100, 100}, {300, 100}, {300, 300}, {100, 300}};
    if (crossed)
      Game.Lines = {{}, {1, 3}, {2, 4}};
    else
      Game.Lines = {{}, {1, 2}, {2, 3}, {3, 4}};
  }

  static bool Has(headless::RasterOp::Kind kind) {
    const std::vector<headless::RasterOp> ops = headless::RasterOps();
    return std::any_of(ops.begin(), ops.end(), [kind](const auto& op) { return op.kind == kind; });
  }

  // A picture was put on the screen since the raster log was last cleared.
  static bool Drawn() { return Has(headless::RasterOp::Kind::Show); }

  static bool TextDrawn(const std::string& prefix) {
    const std::vector<headless::RasterOp> ops = headless::RasterOps();
    return std::any_of(ops.begin(), ops.end(), [&](const auto& op) {
      return op.kind == headless::RasterOp::Kind::Text && op.text.rfind(prefix, 0) == 0;
    });
  }

  // The check state of a menu item; -1 when the menu has no such item.
  static int64_t Mark(uint16_t command) {
    for (const headless::MenuEntry& e : headless::Menu())
      if (!e.separator && e.command == command) return e.state;
    return -1;
  }

  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  TemporaryWorkingFolder folder_;
};
