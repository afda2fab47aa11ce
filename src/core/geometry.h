// The two geometric judgements the game turns on.
#pragma once

#include <cstdint>

#include "core/state.h"

// 1 when segment 1 (x1, y1)-(x2, y2) crosses segment 2 (x3, y3)-(x4, y4), else
// 0. Only the ends of segment 1 are excluded, so the order matters.
int32_t LINESCRO(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                 int32_t y4);

// Number of the lowest-numbered circle within R of the point, or 0.
int32_t CIRCLEUN(Circle point);
