// The limits on the Linux main window: an outer size from the settings file
// becomes a client size the window system and the picture can hold, a place
// keeps its sign within what X carries, a window wholly off every monitor
// comes onto the nearest one, and a pointer reaches the game only over a
// pixel of the client area.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gtk/window_limits.h"

namespace {

using gtkhost::Area;
using gtkhost::ClientForOuter;
using gtkhost::ClientPixel;
using gtkhost::Extent;
using gtkhost::Monitor;
using gtkhost::Place;
using gtkhost::PlaceOnAMonitor;
using gtkhost::Surroundings;
using gtkhost::WindowCoordinate;

// The outer size is first raised to at least 136 x 39, then the frame comes off, then the screen
// limits the result. With a frame of 10 x 37, 0 x 0 gives 126 x 2, and 800 x 600 gives 790 x 563.
TEST(GtkWindowLimits, OuterSizeBecomesAClientSizeTheScreenCanShow) {
  const Surroundings bare{1, {0, 0}, {1280, 1024}};
  const Surroundings framed{1, {10, 37}, {1280, 1024}};
  const Surroundings dense{2, {0, 0}, {1280, 1024}};
  // A screen of 0 x 0 stands for an unknown one. The limit is then 32767 device pixels a side,
  // which at scale 2 leaves 32767 / 2 = 16383 logical ones.
  const Surroundings unknownScreen{1, {0, 0}, {0, 0}};
  const Surroundings denseUnknown{2, {0, 0}, {0, 0}};
  // A screen smaller than the smallest captioned window.
  const Surroundings tiny{1, {0, 0}, {100, 30}};
  // The limits act on each side by itself: 136 - 10 = 126 is cut to the screen's 100, while 39 -
  // 37 = 2 already fits into its 30.
  const Surroundings tinyFramed{1, {10, 37}, {100, 30}};
  struct Case {
    const char* name;
    int32_t width, height;
    Surroundings around;
    Extent client;
  };
  // The rows with INT32_MIN and a frame also guard the arithmetic: taking 10 from that width would
  // not fit 32 bits.
  const Case cases[] = {
      {"ordinary size, no frame", 800, 600, bare, {800, 600}},
      {"the frame comes off", 800, 600, framed, {790, 563}},
      {"logical pixels at scale 2", 800, 600, dense, {800, 600}},
      {"huge: the screen", 100000, 100000, bare, {1280, 1024}},
      {"huge with a frame: the screen", 100000, 100000, framed, {1280, 1024}},
      {"one side huge", 100000, 600, bare, {1280, 600}},
      {"zero: a captioned window's least", 0, 0, bare, {136, 39}},
      {"negative: the least", -5, -100000, bare, {136, 39}},
      {"the least, frame included", 0, 0, framed, {126, 2}},
      {"most negative", INT32_MIN, INT32_MIN, framed, {126, 2}},
      {"largest", INT32_MAX, INT32_MAX, framed, {1280, 1024}},
      {"no screen known: what the picture holds", 100000, 100000, unknownScreen, {32767, 32767}},
      {"no screen known at scale 2: half", 100000, 100000, denseUnknown, {16383, 16383}},
      {"a screen below the least: the screen", 0, 0, tiny, {100, 30}},
      {"a screen below the least, ordinary size", 800, 600, tiny, {100, 30}},
      {"a screen below the least, with a frame", 0, 0, tinyFramed, {100, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Extent client = ClientForOuter(c.width, c.height, c.around);
    EXPECT_EQ(client.width, c.client.width);
    EXPECT_EQ(client.height, c.client.height);
  }
}

TEST(GtkWindowLimits, AFrameLargerThanTheLeastLeavesOnePixel) {
  // The least size minus this frame would be 136 - 200 = -64 by 39 - 60 = -21, so each side is
  // raised to one pixel.
  const Extent client = ClientForOuter(0, 0, {1, {200, 60}, {1280, 1024}});
  EXPECT_EQ(client.width, 1);
  EXPECT_EQ(client.height, 1);
}

// The scaled place must fit a signed 16-bit number, or it would wrap: 100000 cut to 16 bits reads
// as -31072. At scale 2 the logical range is therefore -16384 to 16383, which is why 20000 (40000
// device pixels) is cut and 16383 (32766) is kept. A scale of 0 counts as 1.
TEST(GtkWindowLimits, PlacesKeepTheirSign) {
  struct Case {
    int32_t logical, scale, expected;
  };
  const Case cases[] = {
      {200, 1, 200},          {-8, 1, -8},        {100000, 1, 32767},
      {-100000, 1, -32768},   {100000, 2, 16383}, {-100000, 2, -16384},
      {20000, 2, 16383},      {16383, 2, 16383},  {INT32_MAX, 1, 32767},
      {INT32_MIN, 1, -32768}, {300, 0, 300},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowCoordinate(c.logical, c.scale), c.expected)
        << c.logical << " at scale " << c.scale;
}

TEST(GtkWindowLimits, APointerIsOnTheClientAreaFromItsFirstPixelToItsLast) {
  struct Case {
    double x, y;
    bool inside;
    int32_t px, py;
  };
  // NaN fails every ordered comparison, so the range check has to refuse it before any conversion;
  // turning NaN or 1e12 into an int32_t is undefined.
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  // A client area of 800 x 600: pixels 0 to 799 and 0 to 599.
  const Case cases[] = {
      {0, 0, true, 0, 0},         {0.75, 0.25, true, 0, 0},
      {799, 599, true, 799, 599}, {799.99, 599.99, true, 799, 599},
      {800, 300, false, 0, 0},    {300, 600, false, 0, 0},
      {800, 600, false, 0, 0},    {-0.25, 300, false, 0, 0},
      {300, -0.01, false, 0, 0},  {-1, -1, false, 0, 0},
      {1e12, 300, false, 0, 0},   {-1e12, 300, false, 0, 0},
      {NaN, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    // The marker -7 shows that a refused pointer leaves both outputs untouched. Rows such as -0.25
    // also show that the check precedes the rounding, since cutting off the fraction would make it
    // pixel 0.
    int32_t px = -7, py = -7;
    EXPECT_EQ(ClientPixel(c.x, c.y, 800, 600, px, py), c.inside);
    EXPECT_EQ(px, c.inside ? c.px : -7);
    EXPECT_EQ(py, c.inside ? c.py : -7);
  }
  // An empty client area (a minimised window) has no pixel at all.
  int32_t px = 0, py = 0;
  EXPECT_FALSE(ClientPixel(0, 0, 0, 0, px, py));
}

TEST(GtkWindowLimits, AWindowWhollyOffEveryMonitorComesOntoTheNearest) {
  // One monitor with a panel along its top; two side by side, the second
  // larger and lower.
  const std::vector<Monitor> one{{{0, 0, 1280, 1024}, {0, 30, 1280, 994}}};
  // Each monitor has its whole area first and then the part left free by panels, as left, top,
  // width and height. The second one ends at 1280 + 1920 = 3200, and its free part at 200 + 1040 =
  // 1240.
  const std::vector<Monitor> two{{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
                                 {{1280, 200, 1920, 1080}, {1280, 200, 1920, 1040}}};
  struct Case {
    const char* name;
    Area window;
    std::vector<Monitor> monitors;
    Place place;
  };
  // A moved window goes only as far as needed to lie in the free part: far right gives 1280 - 800
  // = 480, far down 1024 - 600 = 424. If it is too large, the left and top edges win over the
  // right and bottom ones, so 2000 x 1500 lands at 0, 30. For the nearest monitor both directions
  // count: the window at -500, 2000 is 976 below the first, but 980 left of and 720 below the
  // second.
  const Case cases[] = {
      {"on the screen: kept", {200, 200, 800, 600}, one, {200, 200}},
      {"partly off to the top left: kept", {-8, -500, 800, 600}, one, {-8, -500}},
      {"one pixel on at the right: kept", {1279, 200, 800, 600}, one, {1279, 200}},
      {"one pixel on at the bottom: kept", {200, 1023, 800, 600}, one, {200, 1023}},
      {"just off at the right: its right edge on the screen's",
       {1280, 200, 800, 600},
       one,
       {480, 200}},
      {"just off at the bottom", {200, 1024, 800, 600}, one, {200, 424}},
      {"just off above: below the panel", {200, -600, 800, 600}, one, {200, 30}},
      {"far off down and right", {100000, 100000, 800, 600}, one, {480, 424}},
      {"far off up and left", {-100000, -100000, 800, 600}, one, {0, 30}},
      {"far off left and down", {-100000, 100000, 300, 200}, one, {0, 824}},
      {"larger than the screen: its top left corner on it", {5000, 5000, 2000, 1500}, one, {0, 30}},
      {"the extremes", {INT32_MAX, INT32_MIN, 800, 600}, one, {480, 30}},
      {"a size of 0 counts as one pixel", {1280, 1024, 0, 0}, one, {1279, 1023}},
      {"between two monitors: kept", {1000, 300, 800, 600}, two, {1000, 300}},
      {"off to the right: the second monitor", {100000, 300, 800, 600}, two, {2400, 300}},
      {"off to the left: the first", {-100000, 300, 800, 600}, two, {0, 300}},
      {"below the first, nearer to it than to the second", {-500, 2000, 800, 600}, two, {0, 424}},
      {"below the second", {3000, 3000, 800, 600}, two, {2400, 640}},
      {"in the corner above the second: onto the second, the nearer",
       {1400, 0, 800, 150},
       two,
       {1400, 200}},
      {"no monitor known: kept", {100000, 100000, 800, 600}, {}, {100000, 100000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extreme places need care here, as INT32_MAX plus a width of 800 does not fit 32 bits.
    const Place place = PlaceOnAMonitor(c.window, c.monitors);
    EXPECT_EQ(place.left, c.place.left);
    EXPECT_EQ(place.top, c.place.top);
  }
}

}  // namespace
