// The undo history: a list of completed moves and a cursor into it. Entries
// before the cursor can be undone, entries from the cursor on redone.
#include "shell/history.h"

#include <vector>

#include "shell/keyboard_play.h"

namespace {

// The circle number of a move of the whole board.
constexpr int32_t WholeBoard = -1;

struct Move {
  int32_t circle = 0;
  Circle from;
  Circle to;
  // A move of the whole board: every circle before and after.
  std::vector<Circle> boardFrom;
  std::vector<Circle> boardTo;
};

std::vector<Move> moves;
size_t cursor = 0;  // moves[0, cursor) are done, moves[cursor, end) undone

// The press whose release has not come yet; circle 0 when there is none.
Move pending;

bool OnBoard(int32_t circle) { return circle >= 1 && circle <= UpperBound(Game.Circles); }

Circle& Centre(int32_t circle) { return Game.Circles[static_cast<size_t>(circle)]; }

// A move can still be taken back or made again: its circle, or for a board
// move a board of the same number of circles, is there.
bool Applies(const Move& m) {
  if (m.circle == WholeBoard) return m.boardFrom.size() == Game.Circles.size();
  return OnBoard(m.circle);
}

void Put(const Move& m, bool forth) {
  if (m.circle == WholeBoard)
    Game.Circles = forth ? m.boardTo : m.boardFrom;
  else
    Centre(m.circle) = forth ? m.to : m.from;
}

void Record(Move m) {
  moves.resize(cursor);
  moves.push_back(std::move(m));
  cursor = moves.size();
}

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
  pending = {circle, from, from, {}, {}};
}

void HistoryRelease() {
  const Move done = pending;
  pending = {};
  if (!OnBoard(done.circle)) return;
  const Circle to = Centre(done.circle);
  if (to == done.from) return;
  Record({done.circle, done.from, to, {}, {}});
}

void HistoryBoardMove(const std::vector<Circle>& before) {
  HistoryRelease();
  if (before == Game.Circles) return;
  Record({WholeBoard, {}, {}, before, Game.Circles});
}

bool HistoryUndo() {
  // A drag still held counts as released: that is the move taken back.
  HistoryRelease();
  if (cursor == 0 || !Applies(moves[cursor - 1])) return false;
  --cursor;
  Put(moves[cursor], false);
  return true;
}

bool HistoryRedo() {
  HistoryRelease();
  if (cursor == moves.size() || !Applies(moves[cursor])) return false;
  Put(moves[cursor], true);
  ++cursor;
  return true;
}
