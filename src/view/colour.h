// The colours the board is drawn in.
#pragma once

#include "platform/colour.h"

inline constexpr Colour Black = MakeColour(0, 0, 0);
inline constexpr Colour BoardGrey = MakeColour(211, 211, 211);
inline constexpr Colour CircleFill = MakeColour(173, 216, 230);
inline constexpr Colour LineBlue = MakeColour(0, 0, 255);  // packed 0xFF0000
inline constexpr Colour LineRed = MakeColour(255, 0, 0);   // packed 0x0000FF
