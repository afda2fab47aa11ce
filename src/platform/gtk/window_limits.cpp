#include "platform/gtk/window_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gtkhost {
namespace {

int32_t CapSide(int64_t outer, int32_t frame, int32_t smallestOuter, int32_t screen,
                int32_t scale) {
  const int64_t largest =
      std::min<int64_t>(LargestPictureSide / scale, screen > 0 ? screen : INT32_MAX);
  const int64_t smallest = std::max<int64_t>(1, smallestOuter - int64_t{frame});
  return static_cast<int32_t>(std::clamp(outer - frame, std::min(smallest, largest), largest));
}

}  // namespace

Extent ClientForOuter(int32_t outerWidth, int32_t outerHeight, const Surroundings& around) {
  const int32_t scale = std::max(around.scale, 1);
  return {CapSide(outerWidth, std::max(around.frame.width, 0), SmallestOuterWidth,
                  around.screen.width, scale),
          CapSide(outerHeight, std::max(around.frame.height, 0), SmallestOuterHeight,
                  around.screen.height, scale)};
}

bool ClientPixel(double x, double y, int32_t width, int32_t height, int32_t& px, int32_t& py) {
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
