// Drags in the running program as a long session of play would: presses the
// left button at a circle's centre, wanders with it for a while, lets go,
// and takes the next circle, until the time is up. Every step goes to a new
// place, so the lines of the dragged circle take ever new shapes.
//
//   vennix_drag_probe SECONDS X Y [X Y ...]
//
// X, Y: circles' centres in screen coordinates, taken in turn; each drag
// stays within 150 pixels of where it started and ends back there.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s SECONDS X Y [X Y ...]\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  std::vector<std::pair<int, int>> circles;
  for (int i = 2; i + 1 < argc; i += 2)
    circles.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<int> stride(-7, 7);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long moves = 0, drags = 0;
  for (size_t n = 0; std::chrono::steady_clock::now() < end; ++n, ++drags) {
    const auto [x, y] = circles[n % circles.size()];
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    int dx = 0, dy = 0;
    for (int step = 0; step < 400 && std::chrono::steady_clock::now() < end; ++step, ++moves) {
      dx = std::clamp(dx + stride(random), -150, 150);
      dy = std::clamp(dy + stride(random), -150, 150);
      XTestFakeMotionEvent(display, -1, x + dx, y + dy, 0);
      XSync(display, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(display);
  std::printf("drags %ld  moves %ld\n", drags, moves);
  return 0;
}
