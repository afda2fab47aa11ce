/*
 * Fills the shared Game with repeatable boards: each builder resets it first and draws from a
 * fixed seed. One runs the game's own generation, while the others write circles and lines
 * straight into the arrays, whose numbering starts at 1. The overlay switches and the drag step
 * alter the board already in Game, so they come after a builder.
 */
#include "boards.h"

#include <random>

#include "core/generation.h"
#include "core/random.h"

void GeneratedBoard(int32_t circles, int32_t lines) {
  ResetGameState();
  Game.R = 20;
  Game.CircleCount = circles;
  Game.LineCount = lines > 0 ? lines : 3 * circles;
  Game.MaxLoopCount = 10000;
  SeedRandom(1);
  BUILDCIR(0);
}

void ScrambledGrid1000() {
  ResetGameState();
  Game.R = 20;
  constexpr int32_t columns = 25, rows = 40;
  Game.Circles = FreshArray<Circle>(columns * rows);
  Game.Lines = {Line{}};
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> place(20, 780);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t n = r * columns + c + 1;
      Game.Circles[static_cast<size_t>(n)] = {place(random), place(random)};
      // Rightward lines number 24 x 40 = 960 and downward ones 25 x 39 = 975, together 1,935.
      if (c + 1 < columns) Game.Lines.push_back({n, n + 1});
      if (r + 1 < rows) Game.Lines.push_back({n, n + columns});
    }
}

void LargestRestoredBoard() {
  ResetGameState();
  Game.R = 20;
  Game.CircleCount = 1000;
  Game.Circles = FreshArray<Circle>(1000);
  Game.Lines = FreshArray<Line>(3000);
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> place(20, 780), circle(1, 1000);
  for (size_t i = 1; i < Game.Circles.size(); ++i) Game.Circles[i] = {place(random), place(random)};
  for (size_t i = 1; i < Game.Lines.size(); ++i) Game.Lines[i] = {circle(random), circle(random)};
}

void EveryOverlayOn() {
  Game.ShowCNumbers = 1;
  Game.ShowLNumbers = 1;
  Game.ShowCrossList = 1;
  Game.ShowStats = 1;
  Game.ShowTime = 1;
  Game.StatusText = "Solving Node:  3 of 12";
}

void DragStep() {
  static bool back = false;
  // With no lines the array holds at most slot 0, and circle 1 moves instead.
  const int32_t circle = Game.Lines.size() > 1 ? Game.Lines[1].c1 : 1;
  Game.Circles[static_cast<size_t>(circle)].x += back ? -1 : 1;
  back = !back;
}
