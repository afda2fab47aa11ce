// Whole frames of the GDI raster drawn twice for the same state, once reusing
// earlier work (pens, brushes, circle stamps, the kept crossing analysis) and
// once the plain way, compared pixel for pixel, over random boards and moves.
//
// The seed is printed; set VENNIX_FRAME_SEED to replay one run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

#include "core/lock.h"
#include "core/state.h"
#include "platform/messages.h"
#include "platform/raster.h"
#include "platform/win32/host.h"
#include "shell/window.h"
#include "view/board.h"
#include "view/surface.h"

namespace {

constexpr int32_t Width = 420, Height = 380;

std::vector<uint32_t> Frame() {
  DRAWGAME();
  return RasterPixels();
}

std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + ", " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "pixel (" + std::to_string(i % Width) + ", " + std::to_string(i / Width) + ")";
  return "";
}

class Boards {
 public:
  explicit Boards(uint64_t seed) : random_(seed) {}
  int32_t Between(int32_t a, int32_t b) {
    return std::uniform_int_distribution<int32_t>(a, b)(random_);
  }

  Circle Place() {
    if (Between(1, 30) == 1) return {Between(-100000, 100000), Between(-100000, 100000)};
    return {Between(-60, Width + 60), Between(-60, Height + 60)};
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
  }

  void Move() {
    const int32_t n = UpperBound(Game.Circles);
    ++Game.Ticks;
    if (n == 0) return;
    if (Between(0, 9) == 0) {
      for (int32_t i = 1; i <= n; ++i) Game.Circles[static_cast<size_t>(i)] = Place();
    } else if (Between(0, 2) > 0) {  // a drag step: the rest of the board stays
      Circle& c = Game.Circles[static_cast<size_t>(Between(1, n))];
      c = {c.x + Between(-9, 9), c.y + Between(-9, 9)};
    }  // else a tick alone
  }

 private:
  std::mt19937_64 random_;
};

TEST(GdiFrames, ReusingEarlierWorkDrawsTheSamePixels) {
  const char* given = std::getenv("VENNIX_FRAME_SEED");
  const uint64_t seed = given ? std::strtoull(given, nullptr, 10) : std::random_device{}();
  std::cout << "VENNIX_FRAME_SEED=" << seed << "\n";
  Boards boards(seed);
  GameGuard guard(GameLock());
  const GameState saved = Game;
  ResetGameState();
  SurfaceAttach(nullptr, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(Width, Height);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  for (int32_t round = 0; round < 20; ++round) {
    boards.NewBoard();
    for (int32_t step = 0; step < 10; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", step " +
                   std::to_string(step));
      SurfaceSelectFont(Game.SmallFont ? SmallTextFont : LargeTextFont);
      RasterReuse(true);
      const std::vector<uint32_t> reused = Frame();
      RasterReuse(false);
      const std::vector<uint32_t> plain = Frame();
      RasterReuse(true);
      ASSERT_EQ(FirstDifference(reused, plain), "");
      boards.Move();
    }
  }
  Game = saved;
}

}  // namespace
