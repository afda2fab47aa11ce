// Fitting the drawing surface to the client area.
#include "shell_fixture.h"

namespace {

using ResizeTest = ShellTest;

TEST_F(ResizeTest, FitsTheSurfaceAndRedraws) {
  // A minimised window has an empty client area; the surface keeps a pixel.
  const struct {
    int32_t width, height;
    int32_t surfaceWidth, surfaceHeight;
  } cases[] = {{1024, 700, 1024, 700}, {0, 0, 1, 1}, {0, 300, 1, 300}, {640, 0, 640, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SquareBoard(true);
    const std::vector<Circle> before = Game.Circles;
    headless::SetClientSize(c.width, c.height);
    headless::ClearRasterOps();
    EXPECT_EQ(Send(WM_SIZE, SIZE_RESTORED, 0), 0);

    const std::vector<headless::RasterOp> ops = headless::RasterOps();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, headless::RasterOp::Kind::Resize);
    EXPECT_EQ(ops.front().x2, c.surfaceWidth);
    EXPECT_EQ(ops.front().y2, c.surfaceHeight);
    EXPECT_EQ(ops.back().kind, headless::RasterOp::Kind::Show);
    EXPECT_EQ(Game.Circles, before);  // a resize never moves a circle
  }
}

}  // namespace
