// What keeps every circle within the player's reach on the page, whose window
// is a phone's screen that turns, a browser window of any size, and whose
// pointer may be a finger wider than a circle. The desktop programs leave the
// circles where they are on a resize; the page moves them in when they would
// be out of reach, and lets a finger take a circle it just misses.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry.h"
#include "core/lock.h"
#include "core/rounding.h"
#include "core/state.h"
#include "platform/web/host.h"
#include "shell/history.h"
#include "view/board.h"

namespace webhost {
namespace {

bool Outside(const std::vector<Circle>& circles, ClientSize board) {
  for (size_t i = 1; i < circles.size(); ++i) {
    const Circle& c = circles[i];
    if (c.x < 0 || c.y < 0 || c.x >= board.width || c.y >= board.height) return true;
  }
  return false;
}

void Stretch(std::vector<Circle>& circles, double fx, double fy, ClientSize board) {
  for (size_t i = 1; i < circles.size(); ++i) {
    Circle& c = circles[i];
    c.x = std::clamp(RoundToInt32(c.x * fx), 0, board.width - 1);
    c.y = std::clamp(RoundToInt32(c.y * fy), 0, board.height - 1);
  }
}

}  // namespace

bool FitBoard(ClientSize from, ClientSize to) {
  if (to.width <= 0 || to.height <= 0) return false;
  GameGuard guard(GameLock());
  if (!Outside(Game.Circles, to) && !Outside(Game.SolutionCircles, to)) return false;
  // The frame the layout stands in: the old board, grown to take in circles
  // that were already outside it (a game restored from a larger window).
  int32_t width = std::max(from.width, 1);
  int32_t height = std::max(from.height, 1);
  for (const std::vector<Circle>* circles : {&Game.Circles, &Game.SolutionCircles}) {
    for (size_t i = 1; i < circles->size(); ++i) {
      width = std::max(width, (*circles)[i].x + 1);
      height = std::max(height, (*circles)[i].y + 1);
    }
  }
  const double fx = static_cast<double>(to.width) / width;
  const double fy = static_cast<double>(to.height) / height;
  Stretch(Game.Circles, fx, fy, to);
  Stretch(Game.SolutionCircles, fx, fy, to);
  // The moves on record lead back to places of the old board.
  HistoryClear();
  return true;
}

void BringBoardInReach() {
  GameGuard guard(GameLock());
  const ClientSize board = WindowClientSize();
  if (FitBoard(board, board)) DRAWGAME();
}

bool OnCircle(Circle point) {
  GameGuard guard(GameLock());
  return CIRCLEUN(point) != 0;
}

Circle PressPointFor(Circle finger, int32_t reach) {
  GameGuard guard(GameLock());
  if (CIRCLEUN(finger) != 0) return finger;
  const int32_t n = UpperBound(Game.Circles);
  double nearest = static_cast<double>(std::max(Game.R, 0)) + std::max(reach, 0);
  int32_t found = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const Circle& c = Game.Circles[static_cast<size_t>(i)];
    const double d =
        std::hypot(static_cast<double>(finger.x) - c.x, static_cast<double>(finger.y) - c.y);
    if (d <= nearest) {
      nearest = d;
      found = i;
    }
  }
  if (found == 0 || nearest <= 0) return finger;
  // Halfway between the centre and the rim, on the finger's side.
  const Circle& c = Game.Circles[static_cast<size_t>(found)];
  const double inside = std::max(Game.R, 0) / 2.0 / nearest;
  return {RoundToInt32(c.x + (finger.x - c.x) * inside),
          RoundToInt32(c.y + (finger.y - c.y) * inside)};
}

}  // namespace webhost
