// Keyboard play: choosing a circle, moving it by steps, ending or taking back
// the move; and the highlight and crossing-mark switches.
//
// A keyboard move is the keyboard's press and release: it begins at the first
// arrow key after the circle was chosen (or after the last move ended), goes
// into the undo history as one move, and ends at Enter or Space. Whatever else
// moves the chosen circle meanwhile (undo, a solve) ends the move as it
// stands, so Escape never puts a circle back to a place from before that.
#include "shell/keyboard_play.h"

#include "core/crossings.h"
#include "core/lock.h"
#include "core/solve.h"
#include "core/state.h"
#include "feedback/completion.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/history.h"
#include "view/board.h"

namespace shell {
namespace {

constexpr int32_t SmallStep = 4;
constexpr int32_t LargeStep = 24;
// Digits typed within this many seconds of the one before make one number.
constexpr double TypingGap = 1.0;

struct KeyboardMove {
  bool open = false;
  Circle from;  // where the move began
  Circle at;    // where keyboard play put the circle last
};

KeyboardMove move;  // guarded by the game lock
int32_t typed = 0;  // the number typed so far
double typedAt = -1;

bool IsCircle(int32_t n) { return n >= 1 && n <= UpperBound(Game.Circles); }
Circle& Centre(int32_t n) { return Game.Circles[static_cast<size_t>(n)]; }

// The choice and the move as the board now has them.
void Settle() {
  if (!IsCircle(Game.FocusCircle)) {
    Game.FocusCircle = 0;
    move.open = false;
  } else if (move.open && !(Centre(Game.FocusCircle) == move.at)) {
    move.open = false;
  }
}

void SetFocus(int32_t circle) {
  Game.FocusCircle = circle;
  Game.MovingCircle = circle;
}

// Enter and Space: the move ends as a release ends a drag, with the click the
// press would have counted. True when the count found no crossing.
bool EndMove() {
  if (move.open) HistoryRelease();
  move.open = false;
  Game.Clicks++;
  return GETCROSS() == 0;
}

// Another circle is chosen: a move still open on the old one ends first.
bool Choose(int32_t circle) {
  const bool solved = move.open && EndMove();
  SetFocus(circle);
  return solved;
}

int32_t Step(int32_t at, int32_t by, int32_t size) {
  // The centre stays within the client area; one already outside it may come
  // in but not go further out.
  const int64_t to = int64_t{at} + by;
  if (by > 0) return static_cast<int32_t>(std::min<int64_t>(to, std::max<int64_t>(at, size - 1)));
  return static_cast<int32_t>(std::max<int64_t>(to, std::min<int64_t>(at, 0)));
}

void MoveBy(int32_t dx, int32_t dy) {
  Circle& c = Centre(Game.FocusCircle);
  if (!move.open) {
    HistoryPress(Game.FocusCircle, c);
    move = {true, c, c};
  }
  const ClientSize client = WindowClientSize();
  c = {Step(c.x, dx, client.width), Step(c.y, dy, client.height)};
  move.at = c;
}

int32_t TypedNumber(int32_t digit) {
  const double now = TimeOfDaySeconds();
  const bool quick = typedAt >= 0 && now >= typedAt && now - typedAt <= TypingGap;
  const int64_t longer = int64_t{typed} * 10 + digit;
  typed = quick && longer <= UpperBound(Game.Circles) ? static_cast<int32_t>(longer) : digit;
  typedAt = now;
  return typed;
}

enum class After { NotTaken, Taken, Check };

After Key(uint16_t key, bool shift) {
  Settle();
  const int32_t count = UpperBound(Game.Circles);
  const bool chosen = Game.FocusCircle != 0;
  const bool solving = SolveRunning();
  switch (key) {
    case VK_TAB: {
      if (count == 0) return After::NotTaken;
      int32_t next = Game.FocusCircle + (shift ? -1 : 1);
      if (next < 1) next = count;
      if (next > count) next = 1;
      const bool solved = Choose(next);
      DRAWGAME();
      return solved ? After::Check : After::Taken;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (!chosen) return After::NotTaken;
      if (solving) return After::Taken;
      const int32_t step = shift ? LargeStep : SmallStep;
      MoveBy(key == VK_LEFT    ? -step
             : key == VK_RIGHT ? step
                               : 0,
             key == VK_UP     ? -step
             : key == VK_DOWN ? step
                              : 0);
      DRAWGAME();
      return After::Taken;
    }
    case VK_RETURN:
    case VK_SPACE: {
      if (!chosen) return After::NotTaken;
      if (solving) return After::Taken;
      if (EndMove()) return After::Check;
      DRAWGAME();
      return After::Taken;
    }
    case VK_ESCAPE: {
      if (!chosen) return After::NotTaken;
      if (solving) return After::Taken;
      if (move.open) {
        Centre(Game.FocusCircle) = move.from;
        // The circle is back where the press found it: no move is recorded.
        HistoryRelease();
        move.open = false;
      }
      SetFocus(0);
      DRAWGAME();
      return After::Taken;
    }
    default: break;
  }
  if (key < '0' || key > '9') return After::NotTaken;
  const int32_t n = TypedNumber(key - '0');
  if (!IsCircle(n)) return After::Taken;
  const bool solved = n != Game.FocusCircle && Choose(n);
  SetFocus(n);
  DRAWGAME();
  return solved ? After::Check : After::Taken;
}

void ShowSwitch(uint16_t command, int32_t flag) {
  MenuSetState(command, flag != 0 ? static_cast<uint32_t>(MFS_CHECKED) : 0u);
}

}  // namespace

bool PlayKey(uint16_t key, bool shift) {
  After after = After::NotTaken;
  {
    GameGuard guard(GameLock());
    after = Key(key, shift);
  }
  // Completion takes the lock itself and plays its sound without it.
  if (after == After::Check) CELEBRAT();
  return after != After::NotTaken;
}

bool PlayHasChosenCircle() {
  GameGuard guard(GameLock());
  Settle();
  return Game.FocusCircle != 0;
}

void PlayPointerPress() {
  const bool ring = Game.FocusCircle != 0;
  move.open = false;
  Game.FocusCircle = 0;
  Game.MovingCircle = Game.DragCircle;
  if (ring || (Game.Highlight != 0 && Game.MovingCircle != 0)) DRAWGAME();
}

void PlayPointerRelease() {
  if (Game.MovingCircle == 0 || Game.FocusCircle != 0) return;
  Game.MovingCircle = 0;
  if (Game.Highlight != 0) DRAWGAME();
}

void PlayPointerIdle() {
  GameGuard guard(GameLock());
  PlayPointerRelease();
}

void PlayForget() {
  move.open = false;
  SetFocus(0);
}

void ToggleHighlight() {
  GameGuard guard(GameLock());
  Game.Highlight ^= 1;
  ShowSwitch(IDM_HIGHLIGHT, Game.Highlight);
  DRAWGAME();
}

void ToggleCrossMarks() {
  GameGuard guard(GameLock());
  Game.CrossMarks ^= 1;
  ShowSwitch(IDM_MARKS, Game.CrossMarks);
  DRAWGAME();
}

void ShowPlaySwitches() {
  GameGuard guard(GameLock());
  ShowSwitch(IDM_HIGHLIGHT, Game.Highlight);
  ShowSwitch(IDM_MARKS, Game.CrossMarks);
}

}  // namespace shell
