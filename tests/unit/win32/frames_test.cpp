// Whole frames of the GDI raster drawn twice for the same state, once reusing
// earlier work (pens, brushes, circle and line stamps, kept text, the kept
// crossing analysis) and once the plain way, compared pixel for pixel, over
// random boards and moves.
//
// The seed is printed; set VENNIX_FRAME_SEED to replay one run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/lock.h"
#include "core/state.h"
#include "marks_pixels.h"
#include "platform/messages.h"
#include "platform/raster.h"
#include "platform/win32/host.h"
#include "random_boards.h"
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

TEST(GdiFrames, ReusingEarlierWorkDrawsTheSamePixels) {
  RandomBoards boards(Width, Height);
  const uint64_t seed = boards.seed();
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

// With the crossing marks on, every counted crossing has its mark on the
// picture, and no mark stands anywhere else.
TEST(GdiFrames, EveryCountedCrossingHasItsMark) {
  GameGuard guard(GameLock());
  const GameState saved = Game;
  ResetGameState();
  SurfaceAttach(nullptr, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(Width, Height);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  marks::CheckMarks(Width, Height, [] {
    SurfaceSelectFont(Game.SmallFont ? SmallTextFont : LargeTextFont);
    return Frame();
  });
  Game = saved;
}

}  // namespace
