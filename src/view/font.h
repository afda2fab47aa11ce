// How big the program's fonts are on a screen of a given resolution.
#pragma once

#include <cstdint>

#include "core/rounding.h"
#include "platform/font.h"

// Character height of the platform font: minus (pixels per inch x points / 72),
// rounded half to even (-16 for 12 points and -27 for 20 points at 96 dpi).
inline int32_t FontCharacterHeight(int32_t dpi, int32_t points) {
  return -RoundToInt32(static_cast<double>(dpi) * points / 72.0);
}
