// The two colours a line is judged in: red when another line crosses it,
// otherwise blue. The crossing analysis returns them; the board draws them.
#pragma once

#include "platform/colour.h"

inline constexpr Colour LineBlue = MakeColour(0, 0, 255);  // packed 0xFF0000
inline constexpr Colour LineRed = MakeColour(255, 0, 0);   // packed 0x0000FF
