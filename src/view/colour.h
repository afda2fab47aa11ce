// The colours the board is drawn in.
#pragma once

#include "core/line_colours.h"
#include "platform/colour.h"

inline constexpr Colour Black = MakeColour(0, 0, 0);
inline constexpr Colour BoardGrey = MakeColour(211, 211, 211);
inline constexpr Colour CircleFill = MakeColour(173, 216, 230);
