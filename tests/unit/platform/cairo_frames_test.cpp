// Whole frames of the Linux raster drawn twice for the same state, once
// reusing earlier work (stamps, shaped text, the kept crossing analysis) and
// once the plain way, compared byte for byte, over random boards and moves;
// and every pixel a drawing changed is among those it sends to the screen,
// taken from where they hold the finished picture.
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

// The test has no screen, and the recording surface is not linked. Two shows
// in three give the repaint a canvas of its own, as the screen may (kept
// from show to show, and scribbled over first: its pixels are not the
// raster's to keep). A show takes the damage's pixels from where the screen
// would, and holds them against the buffer's once it is settled: the first
// that differs is kept in `wrongSource`. What a show would send is gathered
// in `sent`. While `showLater` is set, a show only settles the picture and
// leaves its damage to the next, as a drawing on another thread does until
// the user-interface thread sends it.
namespace {
cairo_region_t* sent = nullptr;
std::string wrongSource;
bool showLater = false;
int shows = 0;

cairo_surface_t* Canvas() {
  static cairo_surface_t* canvas = nullptr;
  const int width = RasterWidth() * RasterScale(), height = RasterHeight() * RasterScale();
  if (canvas && cairo_image_surface_get_width(canvas) == width &&
      cairo_image_surface_get_height(canvas) == height)
    return canvas;
  if (canvas) cairo_surface_destroy(canvas);
  canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(canvas);
  cairo_set_source_rgb(cr, 0.9, 0.1, 0.6);
  cairo_paint(cr);
  cairo_destroy(cr);
  return canvas;
}

// The device pixels of `region` (board pixels) on `surface`, rectangle by
// rectangle and row by row.
std::vector<uint32_t> PixelsOf(cairo_surface_t* surface, const cairo_region_t* region) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int s = RasterScale();
  std::vector<uint32_t> pixels;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    for (int row = r.y * s; row < (r.y + r.height) * s; ++row) {
      const auto* from =
          reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
      pixels.insert(pixels.end(), from + r.x * s, from + (r.x + r.width) * s);
    }
  }
  return pixels;
}
}  // namespace

void RasterShow() {
  if (showLater) {
    RasterSettle();
    return;
  }
  RasterSettleForScreen(++shows % 3 != 0 ? Canvas() : nullptr);
  cairo_region_t* damage = RasterTakeDamage();
  const std::vector<uint32_t> shown =
      damage ? PixelsOf(RasterScreenSource(damage), damage) : std::vector<uint32_t>{};
  RasterSettle();
  if (!damage) return;
  if (wrongSource.empty() && shown != PixelsOf(RasterBuffer(), damage)) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(damage, &e);
    wrongSource = "the pixels shown in the damage at (" + std::to_string(e.x) + ", " +
                  std::to_string(e.y) + ") are not the buffer's";
  }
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

// Random boards on the test's surface, under the game lock.
class CairoFramesOfRandomBoards : public ::testing::Test {
 protected:
  CairoFramesOfRandomBoards() {
    ResetGameState();
    headless::SetClientSize(Width, Height);
    shell::PrepareBoardSurface(Width, Height);
  }

  RandomBoards boards{Width, Height};
  const uint64_t seed = boards.seed();
  GameGuard guard{GameLock()};
};

TEST_F(CairoFramesOfRandomBoards, ReusingEarlierWorkDrawsTheSamePixels) {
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
      ASSERT_EQ(wrongSource, "");
      before = plain;
      boards.Move();
    }
  }
  RasterSetScale(1);
}

// A show sends the damage left to it with its own, though the scratch
// picture holds only its own repaint: here the damage of a whole picture
// drawn on a new buffer, then a move's.
TEST_F(CairoFramesOfRandomBoards, AShowSendsTheDamageLeftToItWhole) {
  RasterReuse(true);
  wrongSource.clear();
  for (int32_t round = 0; round < 5; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    boards.NewBoard();
    SurfaceSelectFont(Game.SmallFont ? SmallTextFont : LargeTextFont);
    Frame();
    RasterResize(Width, Height);
    showLater = true;
    Frame();
    showLater = false;
    boards.Move();
    Frame();
    ASSERT_EQ(wrongSource, "");
  }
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
