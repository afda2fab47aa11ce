// A font object: face, size in points and weight. The platform font is made
// from it when it is first selected on the surface.
#pragma once

#include <cstdint>
#include <string>

#include "core/rounding.h"

struct Font {
  std::string face;
  int32_t points = 0;
  int32_t weight = 400;  // 700 is bold
};

// Character height of the platform font: minus (pixels per inch x points / 72),
// rounded half to even (-16 for 12 points and -27 for 20 points at 96 dpi).
inline int32_t FontCharacterHeight(int32_t dpi, int32_t points) {
  return -RoundToInt32(static_cast<double>(dpi) * points / 72.0);
}
