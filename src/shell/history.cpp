// The undo history: a list of completed moves and a cursor into it. Entries
// before the cursor can be undone, entries from the cursor on redone.
#include "shell/history.h"

#include <vector>

#include "shell/keyboard_play.h"

namespace {

struct Move {
  int32_t circle = 0;
  Circle from;
  Circle to;
};

std::vector<Move> moves;
size_t cursor = 0;  // moves[0, cursor) are done, moves[cursor, end) undone

// The press whose release has not come yet; circle 0 when there is none.
Move pending;

bool OnBoard(int32_t circle) { return circle >= 1 && circle <= UpperBound(Game.Circles); }

Circle& Centre(int32_t circle) { return Game.Circles[static_cast<size_t>(circle)]; }

}  // namespace

void HistoryClear() {
  moves.clear();
  cursor = 0;
  pending = {};
  // A keyboard move is a move of this history too.
  shell::PlayForget();
}

void HistoryPress(int32_t circle, Circle from) {
  HistoryRelease();
  pending = {circle, from, from};
}

void HistoryRelease() {
  const Move done = pending;
  pending = {};
  if (!OnBoard(done.circle)) return;
  const Circle to = Centre(done.circle);
  if (to == done.from) return;
  moves.resize(cursor);
  moves.push_back({done.circle, done.from, to});
  cursor = moves.size();
}

bool HistoryUndo() {
  // A drag still held counts as released: that is the move taken back.
  HistoryRelease();
  if (cursor == 0 || !OnBoard(moves[cursor - 1].circle)) return false;
  --cursor;
  Centre(moves[cursor].circle) = moves[cursor].from;
  return true;
}

bool HistoryRedo() {
  HistoryRelease();
  if (cursor == moves.size() || !OnBoard(moves[cursor].circle)) return false;
  Centre(moves[cursor].circle) = moves[cursor].to;
  ++cursor;
  return true;
}
