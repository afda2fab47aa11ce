// The automatic solve: the Solve command, the two worker bodies that move the
// circles to the solution while the board redraws, and the control through
// which the user-interface thread ends a solve and waits for its worker.
//
// Sharing the board: a worker holds GameLock for one step at a time (make
// sure its solve is still the current one, move, draw) and never while it
// waits, so the player can go on dragging and giving commands. Every solve has
// a generation number; EndSolve moves the current number on under GameLock, and
// a worker compares it under GameLock before every step, so once EndSolve has
// returned no worker touches the board again. The waits are cut into short
// sleeps with a look at that number between them, so an ended worker stops
// within one slice instead of sleeping out a whole pause.
#include "core/solve.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/actions.h"
#include "core/crossings.h"
#include "core/line_colours.h"
#include "core/lock.h"
#include "core/planar_layout.h"
#include "core/state.h"
#include "core/texts.h"
#include "platform/audio.h"
#include "platform/messages.h"
#include "platform/thread.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

constexpr int32_t StepCount = 10;
// Longest sleep between two looks at the end of a solve: an ended worker
// stops within it, and each wait takes few platform sleeps (every one of them
// may oversleep by a tick of the system clock).
constexpr uint32_t SliceMs = 100;
constexpr size_t WorkerStackBytes = 1048576;

const char* const CompleteText = "Solving complete!";
const char* const NoSolutionText = "No solution for this graph";

struct SolveControl {
  std::mutex lock;
  std::condition_variable workerEnded;
  // The current solve; moved on (under GameLock and `lock`) by every start and
  // every end. Read by workers without `lock`.
  std::atomic<uint64_t> generation{0};
  // Under `lock`:
  uint64_t running = 0;  // generation of the solve whose worker runs, 0 for none
  // A started solve whose worker has not yet taken it over. With the body
  // kept, a late worker of an earlier, ended start can take it only when it
  // runs the same body (the worker of this start then finds nothing to do).
  ThreadBody pendingBody = nullptr;
  uint64_t pendingGeneration = 0;
  int live = 0;  // worker threads started and not yet at their end
};

SolveControl& Control() {
  static SolveControl control;
  return control;
}

// The solve a worker with this body takes over when it starts; 0 when its
// start has been ended or taken over already.
uint64_t ClaimSolve(ThreadBody body) {
  SolveControl& c = Control();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.pendingBody != body) return 0;
  c.pendingBody = nullptr;
  return std::exchange(c.pendingGeneration, 0);
}

// The last thing a worker does: it no longer runs and no longer lives.
void FinishWorker(uint64_t mine) {
  SolveControl& c = Control();
  std::lock_guard<std::mutex> guard(c.lock);
  if (mine != 0 && c.running == mine) c.running = 0;
  --c.live;
  // Notified under the lock, so AwaitSolveEnd cannot return (and the program
  // cannot end) before this worker is done with the control.
  c.workerEnded.notify_all();
}

bool Ended(uint64_t mine) { return mine == 0 || Control().generation.load() != mine; }

// Runs one step of solve `mine` under GameLock, unless that solve has been
// ended or the board is no longer the one of n circles that it started on.
template <typename Action>
bool Step(uint64_t mine, int32_t n, Action&& action) {
  GameGuard guard(GameLock());
  if (Ended(mine)) return false;
  if (UpperBound(Game.Circles) != n || UpperBound(Game.SolutionCircles) < n) return false;
  action();
  return true;
}

// Waits `ms` through the platform's sleep in slices; false as soon as solve
// `mine` has been ended.
bool Pause(uint64_t mine, uint32_t ms) {
  while (ms > 0) {
    if (Ended(mine)) return false;
    uint32_t slice = std::min(ms, SliceMs);
    SleepMilliseconds(slice);
    ms -= slice;
  }
  return !Ended(mine);
}

// One tenth of the way still to go, truncated toward zero.
int32_t StepOf(int32_t from, int32_t to) { return (to - from) / StepCount; }

void Finish(uint64_t mine, int32_t n) {
  Step(mine, n, [] {
    SystemBeep();
    SystemBeep();
    CoreShowShortMessage(CompleteText);
  });
}

void MoveOneByOne(uint64_t mine) {
  int32_t n = 0;
  {
    GameGuard guard(GameLock());
    n = UpperBound(Game.Circles);
  }
  for (int32_t i = 1; i <= n; ++i) {
    std::string status = "Solving Node: " + NumberText(i) + " of" + NumberText(n);
    int32_t stepX = 0;
    int32_t stepY = 0;
    bool going = Step(mine, n, [&] {
      const Circle& at = Game.Circles[static_cast<size_t>(i)];
      const Circle& target = Game.SolutionCircles[static_cast<size_t>(i)];
      stepX = StepOf(at.x, target.x);
      stepY = StepOf(at.y, target.y);
      Game.StatusText = status;
    });
    for (int32_t k = 0; going && k < StepCount; ++k) {
      // The circle moves on from wherever it is now: the player may have
      // dragged it since the last step. The status is set again because a
      // short message of the player's moves may have cleared it.
      going = Step(mine, n,
                   [&] {
                     Circle& at = Game.Circles[static_cast<size_t>(i)];
                     at.x += stepX;
                     at.y += stepY;
                     Game.StatusText = status;
                     CoreDrawGame();
                   }) &&
              Pause(mine, 100);
    }
    going = going &&
            Step(mine, n,
                 [&] {
                   Game.Circles[static_cast<size_t>(i)] =
                       Game.SolutionCircles[static_cast<size_t>(i)];
                   Game.StatusText = status;
                   CoreDrawGame();
                 }) &&
            Pause(mine, 500);
    if (!going) return;
  }
  Finish(mine, n);
}

void MoveAllTogether(uint64_t mine) {
  int32_t n = 0;
  std::vector<int32_t> stepX;
  std::vector<int32_t> stepY;
  {
    GameGuard guard(GameLock());
    n = UpperBound(Game.Circles);
  }
  bool going = Step(mine, n, [&] {
    stepX = FreshArray<int32_t>(n);
    stepY = FreshArray<int32_t>(n);
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
      stepX[i] = StepOf(Game.Circles[i].x, Game.SolutionCircles[i].x);
      stepY[i] = StepOf(Game.Circles[i].y, Game.SolutionCircles[i].y);
    }
  });
  for (int32_t k = 0; going && k < StepCount; ++k) {
    going = Step(mine, n,
                 [&] {
                   for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
                     Game.Circles[i].x += stepX[i];
                     Game.Circles[i].y += stepY[i];
                   }
                   CoreDrawGame();
                 }) &&
            Pause(mine, 250);
  }
  going = going &&
          Step(mine, n,
               [&] {
                 for (size_t i = 1; i <= static_cast<size_t>(n); ++i)
                   Game.Circles[i] = Game.SolutionCircles[i];
                 CoreDrawGame();
               }) &&
          Pause(mine, 250);
  if (going) Finish(mine, n);
}

// True when `layout` shows no crossing and no red line for the lines on the
// board: judged by the game's own crossing rules, on a copy of the board.
bool LooksSolved(std::vector<Circle> layout) {
  std::string crossList = Game.CrossList;
  std::swap(Game.Circles, layout);
  // The count brings the kept analysis up to this layout; the colours come
  // from it without testing the pairs again.
  bool solved = GETCROSS() == 0;
  for (int32_t k = 1; solved && k <= UpperBound(Game.Lines); ++k)
    solved = BoardLineColour(k) == static_cast<int32_t>(LineBlue);
  std::swap(Game.Circles, layout);
  Game.CrossList = std::move(crossList);
  return solved;
}

// Makes sure the solution fits the board (the caller holds GameLock). The held
// solution belongs to the last generated puzzle; a board with other lines or
// another number of circles, such as a restored game, gets a layout of its own,
// which then becomes the solution. False when its graph has none.
bool PrepareSolution() {
  int32_t n = UpperBound(Game.Circles);
  if (UpperBound(Game.SolutionCircles) == n && Game.SolutionLines == Game.Lines) return true;
  ClientSize client = WindowClientSize();
  int32_t r = Game.R;
  // A radius from a hand-edited settings file may be anything: one whose
  // margins (four radii) lie far beyond any screen leaves no room for a
  // layout, and the layout's own sums stay well inside 32 bits.
  constexpr int64_t Farthest = int64_t{1} << 24;
  const int64_t margin = int64_t{4} * r;
  const int64_t right = client.width - margin;
  const int64_t bottom = client.height - margin;
  if (std::max({std::abs(margin), std::abs(right), std::abs(bottom)}) > Farthest) return false;
  LayoutArea area{r, static_cast<int32_t>(margin), static_cast<int32_t>(right),
                  static_cast<int32_t>(bottom)};
  std::optional<std::vector<Circle>> layout = PlanarLayout(Game.Lines, n, area, r);
  if (!layout || !LooksSolved(*layout)) return false;
  Game.SolutionCircles = std::move(*layout);
  Game.SolutionLines = Game.Lines;
  return true;
}

bool RunningLocked(const SolveControl& c) { return c.running != 0; }

int32_t RunWorker(ThreadBody body, void (*move)(uint64_t)) {
  CoreAttachSurface();
  uint64_t mine = ClaimSolve(body);
  if (mine != 0) move(mine);
  FinishWorker(mine);
  return 0;
}

}  // namespace

void StartSolve() {
  SolveControl& c = Control();
  ThreadBody body = nullptr;
  uint64_t mine = 0;
  {
    GameGuard guard(GameLock());
    {
      std::lock_guard<std::mutex> control(c.lock);
      if (RunningLocked(c)) return;
    }
    if (!PrepareSolution()) {
      SystemBeep();
      CoreShowShortMessage(NoSolutionText);
      return;
    }
    body = Game.QuickSolve != 0 ? QUICKLYS : SHOWANIM;
    std::lock_guard<std::mutex> control(c.lock);
    mine = c.generation.load() + 1;
    c.generation = mine;
    c.running = mine;
    c.pendingBody = body;
    c.pendingGeneration = mine;
    ++c.live;
  }
  TimerStop(ID_TIMER);
  if (!ThreadStartDetached(body, 0, WorkerStackBytes)) {
    std::lock_guard<std::mutex> control(c.lock);
    if (c.pendingGeneration == mine) {
      c.pendingBody = nullptr;
      c.pendingGeneration = 0;
    }
    if (c.running == mine) c.running = 0;
    --c.live;
    c.workerEnded.notify_all();
  }
}

void EndSolve() {
  SolveControl& c = Control();
  GameGuard guard(GameLock());
  bool wasRunning = false;
  {
    std::lock_guard<std::mutex> control(c.lock);
    wasRunning = RunningLocked(c);
    c.generation = c.generation.load() + 1;
    c.running = 0;
    c.pendingBody = nullptr;
    c.pendingGeneration = 0;
  }
  // The worker's progress message would otherwise show on the next board.
  if (wasRunning) Game.StatusText.clear();
}

void AwaitSolveEnd() {
  SolveControl& c = Control();
  std::unique_lock<std::mutex> control(c.lock);
  c.workerEnded.wait(control, [&] { return c.live == 0; });
}

bool SolveRunning() {
  SolveControl& c = Control();
  std::lock_guard<std::mutex> control(c.lock);
  return RunningLocked(c);
}

int32_t SHOWANIM(int32_t) { return RunWorker(SHOWANIM, MoveOneByOne); }

int32_t QUICKLYS(int32_t) { return RunWorker(QUICKLYS, MoveAllTogether); }
