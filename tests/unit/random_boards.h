// Random boards and moves for tests that draw whole frames: boards of up to
// 40 circles and 80 lines, now and then a circle far off the picture, lines
// that may name one circle twice, every overlay, the highlight of the moving
// circle, the focus ring and the crossing marks switched at random; then drag
// steps, new places for every circle, a switch of the drawing turned, and
// ticks alone. The seed comes from VENNIX_FRAME_SEED when it is set (to replay
// a run), else at random, and is printed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

#include "core/state.h"

class RandomBoards {
 public:
  // Boards for a picture of `width` x `height`.
  RandomBoards(int32_t width, int32_t height) : width_(width), height_(height), random_(Seed()) {}

  uint64_t seed() const { return seed_; }

  int32_t Between(int32_t a, int32_t b) {
    return std::uniform_int_distribution<int32_t>(a, b)(random_);
  }

  Circle Place() {
    if (Between(1, 30) == 1) return {Between(-100000, 100000), Between(-100000, 100000)};
    return {Between(-60, width_ + 60), Between(-60, height_ + 60)};
  }

  void NewBoard() {
    const int32_t circles = Between(0, 40);
    Game.Circles = FreshArray<Circle>(circles);
    for (int32_t i = 1; i <= circles; ++i) Game.Circles[static_cast<size_t>(i)] = Place();
    Game.Lines = {Line{}};
    for (int32_t i = Between(0, 80); i > 0 && circles > 0; --i)
      Game.Lines.push_back({Between(1, circles), Between(1, circles)});
    Game.R = Between(1, 40);
    Game.ShowCNumbers = Between(0, 1);
    Game.ShowLNumbers = Between(0, 1);
    Game.HideCircles = Between(0, 4) == 0;
    Game.ShowCrossList = Between(0, 1);
    Game.ShowStats = Between(0, 1);
    Game.ShowTime = Between(0, 1);
    Game.SmallFont = Between(0, 1);
    Game.StatusText = Between(0, 1) ? "Graph solved!" : "";
    Game.Highlight = Between(0, 1);
    Game.CrossMarks = Between(0, 1);
    Game.MovingCircle = circles > 0 && Between(0, 1) ? Between(1, circles) : 0;
    Game.FocusCircle = circles > 0 && Between(0, 2) == 0 ? Between(1, circles) : 0;
  }

  void Move() {
    const int32_t n = UpperBound(Game.Circles);
    ++Game.Ticks;
    if (n == 0) return;
    if (Between(0, 9) == 0) {
      for (int32_t i = 1; i <= n; ++i) Game.Circles[static_cast<size_t>(i)] = Place();
    } else if (Between(0, 2) > 0) {  // a drag step: the rest of the board stays
      const int32_t moved = Between(1, n);
      Circle& c = Game.Circles[static_cast<size_t>(moved)];
      c = {c.x + Between(-9, 9), c.y + Between(-9, 9)};
      // Dragged by the pointer (highlighted) or by the keys (the focus ring).
      if (Between(0, 3) == 0) Game.MovingCircle = moved;
      if (Between(0, 5) == 0) Game.FocusCircle = Between(0, 2) == 0 ? 0 : moved;
    } else if (Between(0, 3) == 0) {  // a switch of the drawing, the board as it was
      int32_t* switches[] = {&Game.ShowCNumbers, &Game.ShowLNumbers,  &Game.HideCircles,
                             &Game.SmallFont,    &Game.ShowCrossList, &Game.ShowStats,
                             &Game.ShowTime,     &Game.Highlight,     &Game.CrossMarks};
      *switches[Between(0, 8)] ^= 1;
    }  // else a tick alone
  }

 private:
  uint64_t Seed() {
    const char* given = std::getenv("VENNIX_FRAME_SEED");
    seed_ = given ? std::strtoull(given, nullptr, 10) : std::random_device{}();
    std::cout << "VENNIX_FRAME_SEED=" << seed_ << "\n";
    return seed_;
  }

  int32_t width_, height_;
  uint64_t seed_ = 0;
  std::mt19937_64 random_;
};
