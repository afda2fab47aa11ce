// A fresh game and headless platform for each solve test, a five-circle board
// whose circles need every kind of step, a log of the worker's waits, and an
// exact judge of a layout that does not rest on the game's own crossing rules.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "core/lock.h"
#include "core/solve.h"
#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/events.h"
#include "shell/start.h"
#include "temporary_folder.h"
#include "view/surface.h"

inline std::ostream& operator<<(std::ostream& out, const Circle& c) {
  return out << "(" << c.x << ", " << c.y << ")";
}

namespace solving {

using Kind = headless::RasterOp::Kind;

// Five circles and where the solution has them: circle 1 is 37 pixels left of
// its place, circle 2 37 right and 37 above, circle 3 on it, circle 4 9 off in
// each direction (steps of 0, then the whole way at once) and circle 5 100 off
// (steps of 10, nothing left for the jump). Line 3 crosses line 4 here, no line
// crosses another in the solution.
inline const std::vector<Circle> FiveStart{{0, 0},     {100, 100}, {300, 250},
                                           {400, 400}, {500, 520}, {600, 200}};
inline const std::vector<Circle> FiveSolution{{0, 0},     {137, 100}, {263, 287},
                                              {400, 400}, {509, 511}, {700, 100}};
inline const std::vector<Line> FiveLines{{0, 0}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}};

// Puts a puzzle on the board whose solution the program holds.
inline void SetBoard(std::vector<Circle> circles, std::vector<Circle> solution,
                     std::vector<Line> lines) {
  GameGuard guard(GameLock());
  Game.Circles = std::move(circles);
  Game.SolutionCircles = std::move(solution);
  Game.SolutionLines = lines;
  Game.Lines = std::move(lines);
}

// A board of n circles in a row with no lines, each target 100 pixels lower.
inline void SetRowBoard(int32_t n) {
  std::vector<Circle> start = FreshArray<Circle>(n);
  std::vector<Circle> solution = FreshArray<Circle>(n);
  for (int32_t i = 1; i <= n; ++i) {
    start[static_cast<size_t>(i)] = {40 * i, 200};
    solution[static_cast<size_t>(i)] = {40 * i, 300};
  }
  SetBoard(start, solution, FreshArray<Line>(0));
}

inline int64_t Drawings() {
  int64_t shows = 0;
  for (const headless::RasterOp& op : headless::RasterOps())
    if (op.kind == Kind::Show) ++shows;
  return shows;
}

// Texts of the drawing shown last.
inline std::vector<std::string> LastDrawingTexts() {
  std::vector<headless::RasterOp> ops = headless::RasterOps();
  std::vector<std::string> texts;
  size_t end = ops.size();
  while (end > 0 && ops[end - 1].kind != Kind::Show) --end;
  if (end == 0) return texts;
  size_t begin = end - 1;
  while (begin > 0 && ops[begin - 1].kind != Kind::Show) --begin;
  for (size_t i = begin; i < end; ++i)
    if (ops[i].kind == Kind::Text) texts.push_back(ops[i].text);
  return texts;
}

// One wait of the worker: how many drawings had been shown before it, how long
// it lasted and the board it waited on.
struct Wait {
  int64_t drawings = 0;
  uint32_t ms = 0;
  std::string status;
  std::vector<Circle> circles;
};

// Records the worker's waits through the sleep hook. The platform's sleeps
// that follow one drawing belong to one wait. `act` runs after each sleep,
// with the number of the wait (from 0) it belongs to.
class WaitLog {
 public:
  template <typename Act>
  void Install(Act act) {
    headless::SetSleepHook([this, act](uint32_t ms) {
      size_t index = 0;
      {
        int64_t drawings = Drawings();
        GameGuard guard(GameLock());
        std::lock_guard<std::mutex> mine(lock_);
        if (waits_.empty() || waits_.back().drawings != drawings)
          waits_.push_back({drawings, 0, Game.StatusText, Game.Circles});
        waits_.back().ms += ms;
        index = waits_.size() - 1;
      }
      act(index);
    });
  }
  void Install() {
    Install([](size_t) {});
  }
  std::vector<Wait> Waits() {
    std::lock_guard<std::mutex> mine(lock_);
    return waits_;
  }

 private:
  std::mutex lock_;
  std::vector<Wait> waits_;
};

class SolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    Game.R = 20;
    // The test's thread draws too, as the user-interface thread does.
    shell::PrepareBoardSurface();
  }
  void TearDown() override {
    EndSolve();
    headless::JoinThreads();
    AwaitSolveEnd();
    headless::SetSleepHook(nullptr);
  }
};

// Test names of a table whose rows carry a `name`.
template <typename Row>
std::string ParamName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

// With a folder of its own as the working and settings folder, for the tests
// that save and restore games, and the events sent straight to DLGPROC.
class SolveInFolderTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    headless::SetSettingsFolder(folder_.Folder());
  }
  static void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    shell::DLGPROC(MainWindow, message, wParam, lParam);
  }

 private:
  TemporaryWorkingFolder folder_;
};

// --- exact geometry, in 64-bit integers ---

inline int Orientation(Circle a, Circle b, Circle c) {
  int64_t v = int64_t{b.x - a.x} * (c.y - a.y) - int64_t{b.y - a.y} * (c.x - a.x);
  return (v > 0) - (v < 0);
}

// True when p lies on the closed segment from a to b.
inline bool OnSegment(Circle a, Circle b, Circle p) {
  return Orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// What is wrong with a layout as the solution of these lines: two circles in
// one place, a circle on a line it does not end, or two lines without a common
// circle that cross or touch. Empty when nothing is.
inline std::string LayoutFault(const std::vector<Circle>& circles, const std::vector<Line>& lines) {
  size_t n = circles.size();
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (circles[i] == circles[j])
        return "circles " + std::to_string(i) + " and " + std::to_string(j) + " share a place";
  for (size_t k = 1; k < lines.size(); ++k) {
    const Line& l = lines[k];
    if (l.c1 == l.c2) continue;
    Circle a = circles[static_cast<size_t>(l.c1)];
    Circle b = circles[static_cast<size_t>(l.c2)];
    for (size_t i = 1; i < n; ++i)
      if (static_cast<int32_t>(i) != l.c1 && static_cast<int32_t>(i) != l.c2 &&
          OnSegment(a, b, circles[i]))
        return "circle " + std::to_string(i) + " lies on line " + std::to_string(k);
    for (size_t m = k + 1; m < lines.size(); ++m) {
      const Line& o = lines[m];
      if (o.c1 == o.c2 || o.c1 == l.c1 || o.c1 == l.c2 || o.c2 == l.c1 || o.c2 == l.c2) continue;
      Circle c = circles[static_cast<size_t>(o.c1)];
      Circle d = circles[static_cast<size_t>(o.c2)];
      if (Orientation(a, b, c) * Orientation(a, b, d) < 0 &&
          Orientation(c, d, a) * Orientation(c, d, b) < 0)
        return "lines " + std::to_string(k) + " and " + std::to_string(m) + " cross";
    }
  }
  return "";
}

// The least distance between two circles, or between a circle and a line it
// does not end: how close the picture comes to looking crossed.
inline double Clearance(const std::vector<Circle>& circles, const std::vector<Line>& lines) {
  double least = 1e18;
  for (size_t i = 1; i < circles.size(); ++i) {
    for (size_t j = i + 1; j < circles.size(); ++j)
      least = std::min(least, std::hypot(double{1.0} * circles[i].x - circles[j].x,
                                         double{1.0} * circles[i].y - circles[j].y));
    for (size_t k = 1; k < lines.size(); ++k) {
      const Line& l = lines[k];
      if (l.c1 == l.c2 || static_cast<int32_t>(i) == l.c1 || static_cast<int32_t>(i) == l.c2)
        continue;
      Circle a = circles[static_cast<size_t>(l.c1)];
      Circle b = circles[static_cast<size_t>(l.c2)];
      double dx = b.x - a.x;
      double dy = b.y - a.y;
      double t = std::clamp(
          ((circles[i].x - a.x) * dx + (circles[i].y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      least = std::min(least, std::hypot(a.x + t * dx - circles[i].x, a.y + t * dy - circles[i].y));
    }
  }
  return least;
}

}  // namespace solving
