// Measures how long the running Linux program takes from a pointer move to
// changed pixels on the screen: presses the left button at a circle's
// centre, then moves the pointer in steps, each time polling the screen
// around the circle's new place and its old one until a pixel in either
// changes (on a crowded board the circle may come to lie where another
// looked much the same, but the place it left changes then).
//
//   vennix_latency_probe X Y [STEPS] [STEP_PIXELS] [SIDE]
//
// X, Y: a circle's centre in screen coordinates; SIDE: the side of the
// squares polled (24). Prints every latency and the median and 90th
// percentile in milliseconds.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "screen_square.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s X Y [STEPS] [STEP_PIXELS]\n", argv[0]);
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const int steps = argc > 3 ? std::atoi(argv[3]) : 40;
  const int step = argc > 4 ? std::atoi(argv[4]) : 6;
  const int side = argc > 5 ? std::atoi(argv[5]) : 24;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<double> latencies;
  int ox = x;  // where the circle is before the move
  for (int i = 1; i <= steps; ++i) {
    // Out and back, so the circle stays near where it started.
    const int offset = (i % 20 < 10 ? i % 20 : 20 - i % 20) * step;
    const int nx = x + offset, ny = y;
    const std::vector<char> before = GrabSquare(display, nx - side / 2, ny - side / 2, side);
    const std::vector<char> left = GrabSquare(display, ox - side / 2, ny - side / 2, side);
    const Clock::time_point sent = Clock::now();
    XTestFakeMotionEvent(display, -1, nx, ny, 0);
    XFlush(display);
    double waited = -1;
    while (Clock::now() - sent < std::chrono::seconds(2)) {
      if (GrabSquare(display, nx - side / 2, ny - side / 2, side) != before ||
          GrabSquare(display, ox - side / 2, ny - side / 2, side) != left) {
        waited = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        break;
      }
    }
    if (waited >= 0) latencies.push_back(waited);
    ox = nx;
    std::printf("move %d: %s%.1f ms\n", i, waited < 0 ? "no change within " : "",
                waited < 0 ? 2000.0 : waited);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
  }
  XTestFakeButtonEvent(display, 1, False, 0);
  XSync(display, False);
  XCloseDisplay(display);
  if (latencies.empty()) return 1;
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) {
    return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))];
  };
  std::printf("moves %zu  median %.1f ms  p90 %.1f ms\n", latencies.size(), at(0.5), at(0.9));
  return 0;
}
