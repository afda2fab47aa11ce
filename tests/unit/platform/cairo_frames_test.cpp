// Whole frames of the Linux raster drawn twice for the same state, once
// reusing earlier work (stamps, shaped text, the kept crossing analysis) and
// once the plain way, compared byte for byte, over random boards and moves;
// and every pixel a drawing changed is among those it sends to the screen.
//
// The seed is printed; set VENNIX_FRAME_SEED to replay one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/lock.h"
#include "core/state.h"
#include "marks_pixels.h"
#include "platform/gtk/raster_buffer.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/raster.h"
#include "random_boards.h"
#include "shell/start.h"
#include "shell/window.h"
#include "view/board.h"
#include "view/surface.h"

// The test has no screen, and the recording surface is not linked. What a
// show would send to the screen is gathered in `sent`.
namespace {
cairo_region_t* sent = nullptr;
}  // namespace

void RasterShow() {
  RasterSettle();
  cairo_region_t* damage = RasterTakeDamage();
  if (!damage) return;
  if (!sent) sent = cairo_region_create();
  cairo_region_union(sent, damage);
  cairo_region_destroy(damage);
}
namespace headless {
void ResetSurface() {}
}  // namespace headless

namespace {

constexpr int32_t Width = 420, Height = 380;

// Every device pixel of the buffer after a drawing.
std::vector<uint32_t> Frame() {
  DRAWGAME();
  cairo_surface_t* buffer = RasterBuffer();
  cairo_surface_flush(buffer);
  const unsigned char* data = cairo_image_surface_get_data(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  const int width = cairo_image_surface_get_width(buffer);
  const int height = cairo_image_surface_get_height(buffer);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width], data + static_cast<ptrdiff_t>(y) * stride,
                width * sizeof(uint32_t));
  return pixels;
}

// Where two frames differ first, or "" when they are the same.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  const size_t width = static_cast<size_t>(cairo_image_surface_get_width(RasterBuffer()));
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
             "): " + std::to_string(a[i]) + " against " + std::to_string(b[i]);
  return "";
}

// A pixel that changed from `before` to `after` and that no show sent to
// the screen, or "" when there is none.
std::string Unsent(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  const int32_t width = cairo_image_surface_get_width(RasterBuffer());
  const int32_t scale = RasterScale();
  for (size_t i = 0; i < after.size(); ++i) {
    const auto x = static_cast<int32_t>(i % width) / scale,
               y = static_cast<int32_t>(i / width) / scale;
    if (before[i] != after[i] && !(sent && cairo_region_contains_point(sent, x, y)))
      return "board pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  return "";
}

TEST(CairoFrames, ReusingEarlierWorkDrawsTheSamePixels) {
  RandomBoards boards(Width, Height);
  const uint64_t seed = boards.seed();
  GameGuard guard(GameLock());
  ResetGameState();
  headless::SetClientSize(Width, Height);
  shell::PrepareBoardSurface(Width, Height);
  std::vector<uint32_t> before;  // the last picture
  for (int32_t round = 0; round < 25; ++round) {
    // Every fifth board on a high-density screen: two device pixels a side.
    RasterSetScale(round % 5 == 4 ? 2 : 1);
    boards.NewBoard();
    for (int32_t step = 0; step < 12; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", step " +
                   std::to_string(step));
      SurfaceSelectFont(Game.SmallFont ? SmallTextFont : LargeTextFont);
      RasterReuse(true);
      cairo_region_destroy(std::exchange(sent, nullptr));
      const std::vector<uint32_t> reused = Frame();
      // The drawing is the plain one, and the screen is sent every pixel
      // that changed since the last picture.
      const std::string unsent = before.size() == reused.size() ? Unsent(before, reused) : "";
      RasterReuse(false);
      const std::vector<uint32_t> plain = Frame();
      RasterReuse(true);
      ASSERT_EQ(FirstDifference(reused, plain), "");
      ASSERT_EQ(unsent, "");
      before = plain;
      boards.Move();
    }
  }
  RasterSetScale(1);
}

// With the crossing marks on, every counted crossing has its mark on the
// picture, and no mark stands anywhere else.
TEST(CairoFrames, EveryCountedCrossingHasItsMark) {
  GameGuard guard(GameLock());
  ResetGameState();
  headless::SetClientSize(Width, Height);
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  RasterSetScale(1);
  SurfaceResize(Width, Height);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  marks::CheckMarks(Width, Height, [] {
    SurfaceSelectFont(Game.SmallFont ? SmallTextFont : LargeTextFont);
    std::vector<uint32_t> pixels = Frame();
    return pixels;
  });
}

// A long drag gives the dragged circle's lines a new shape at every step;
// drawn twice at each place, every shape is stamped. The stamps kept stay
// what a few drawings need, and the picture stays the plain one.
TEST(CairoFrames, StampsOfALongDragStayBounded) {
  GameGuard guard(GameLock());
  ResetGameState();
  headless::SetClientSize(800, 800);
  SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
  SurfaceResize(800, 800);
  SurfaceSetColours(Black, std::nullopt);
  SurfaceSetLineWidth(3);
  SurfaceSelectFont(LargeTextFont);
  Game.R = 20;
  Game.Circles = FreshArray<Circle>(12);
  for (int32_t i = 1; i <= 12; ++i)
    Game.Circles[static_cast<size_t>(i)] = {100 + 50 * i, 100 + 45 * (i % 5)};
  Game.Lines = {Line{}};
  for (int32_t i = 2; i <= 12; ++i) Game.Lines.push_back({1, i});
  size_t most = 0;
  for (int32_t step = 0; step < 1500; ++step) {
    Game.Circles[1] = {100 + step % 600, 300 + (step / 600) * 150};
    DRAWGAME();
    DRAWGAME();
    most = std::max(most, RasterStampBytes());
  }
  EXPECT_LE(most, size_t{4} << 20);
  RasterReuse(true);
  const std::vector<uint32_t> reused = Frame();
  RasterReuse(false);
  const std::vector<uint32_t> plain = Frame();
  RasterReuse(true);
  EXPECT_EQ(FirstDifference(reused, plain), "");
}

}  // namespace
