/*
 * Works out sizes and places for the main window by plain arithmetic, without asking GTK for
 * anything. Callers pass in the scale, frame and monitors, and each function's result depends on
 * its arguments alone. Sums that could pass the 32-bit range are made in 64 bits or in doubles,
 * and narrowed only once clamped or checked.
 */
#include "platform/gtk/window_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gtkhost {
namespace {

int32_t CapSide(int64_t outer, int32_t frame, int32_t smallestOuter, int32_t screen,
                int32_t scale) {
  // The picture limit is in device pixels, so the scale divides it: at scale 2 a side may be 16383
  // logical pixels. An unknown screen (0) sets no limit.
  const int64_t largest =
      std::min<int64_t>(LargestPictureSide / scale, screen > 0 ? screen : INT32_MAX);
  const int64_t smallest = std::max<int64_t>(1, smallestOuter - int64_t{frame});
  // The lower bound is held to the upper one because std::clamp is undefined when they cross, as
  // on a tiny screen. With outer 100, frame 10 and smallest outer 136, the bounds start at 126, so
  // 90 becomes 126.
  return static_cast<int32_t>(std::clamp(outer - frame, std::min(smallest, largest), largest));
}

bool Overlap(const Area& a, const Area& b) {
  // Edges that only touch do not overlap.
  return int64_t{a.left} < int64_t{b.left} + b.width &&
         int64_t{b.left} < int64_t{a.left} + a.width &&
         int64_t{a.top} < int64_t{b.top} + b.height && int64_t{b.top} < int64_t{a.top} + a.height;
}

// The gap between two spans along one axis, 0 when they meet.
int64_t Gap(int64_t start, int64_t length, int64_t otherStart, int64_t otherLength) {
  if (start + length <= otherStart) return otherStart - (start + length);
  if (otherStart + otherLength <= start) return start - (otherStart + otherLength);
  return 0;
}

// The start of a span of `length` moved into [from, from + room) as far as
// it fits; a span longer than the room starts at its start.
int32_t Within(int32_t start, int32_t length, int32_t from, int32_t room) {
  // A start of 2500 with length 800 in a room of 0 to 1920 moves to 1120.
  const int64_t last = int64_t{from} + room - length;
  return static_cast<int32_t>(std::max<int64_t>(from, std::min<int64_t>(start, last)));
}

}  // namespace

Place PlaceOnAMonitor(const Area& window, const std::vector<Monitor>& monitors) {
  // An empty window counts as one pixel, so it can still lie on a monitor.
  const Area area{window.left, window.top, std::max(window.width, 1), std::max(window.height, 1)};
  const Monitor* nearest = nullptr;
  double nearestDistance = 0;
  for (const Monitor& m : monitors) {
    if (m.area.width <= 0 || m.area.height <= 0) continue;
    if (Overlap(area, m.area)) return {window.left, window.top};
    const double dx = static_cast<double>(Gap(area.left, area.width, m.area.left, m.area.width));
    const double dy = static_cast<double>(Gap(area.top, area.height, m.area.top, m.area.height));
    const double distance = dx * dx + dy * dy;
    // On a tie the monitor listed first stays.
    if (!nearest || distance < nearestDistance) {
      nearest = &m;
      nearestDistance = distance;
    }
  }
  if (!nearest) return {window.left, window.top};
  const Area& work =
      nearest->work.width > 0 && nearest->work.height > 0 ? nearest->work : nearest->area;
  return {Within(window.left, area.width, work.left, work.width),
          Within(window.top, area.height, work.top, work.height)};
}

Extent ClientForOuter(int32_t outerWidth, int32_t outerHeight, const Surroundings& around) {
  const int32_t scale = std::max(around.scale, 1);
  return {CapSide(outerWidth, std::max(around.frame.width, 0), SmallestOuterWidth,
                  around.screen.width, scale),
          CapSide(outerHeight, std::max(around.frame.height, 0), SmallestOuterHeight,
                  around.screen.height, scale)};
}

bool ClientPixel(double x, double y, int32_t width, int32_t height, int32_t& px, int32_t& py) {
  // Floor, not truncation: -0.5 must become -1 and be refused, not pixel 0.
  const double fx = std::floor(x), fy = std::floor(y);
  // Compared as reals: a pointer far outside (or not a number) is no pixel.
  if (!(fx >= 0 && fy >= 0 && fx < width && fy < height)) return false;
  px = static_cast<int32_t>(fx);
  py = static_cast<int32_t>(fy);
  return true;
}

int32_t WindowCoordinate(int32_t logical, int32_t scale) {
  scale = std::max(scale, 1);
  return std::clamp(logical, INT16_MIN / scale, INT16_MAX / scale);
}

}  // namespace gtkhost
