// Crossing analysis of the current layout.
#pragma once

#include <cstdint>

// Number of crossing pairs of lines; rewrites Game.CrossList.
int32_t GETCROSS();

// Colour of line k drawn from (x1, y1) to (x2, y2): red (0x0000FF) when another
// line crosses it, else blue (0xFF0000).
int32_t LINECOLO(int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
