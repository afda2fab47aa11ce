// 24-bit RGB colours, packed with red in the lowest byte, green in the second
// and blue in the third (the packing the crossing colours are returned in).
#pragma once

#include <cstdint>

using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr uint8_t ColourRed(Colour c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t ColourGreen(Colour c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t ColourBlue(Colour c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

inline constexpr Colour Black = MakeColour(0, 0, 0);
inline constexpr Colour BoardGrey = MakeColour(211, 211, 211);
inline constexpr Colour CircleFill = MakeColour(173, 216, 230);
inline constexpr Colour LineBlue = MakeColour(0, 0, 255);  // packed 0xFF0000
inline constexpr Colour LineRed = MakeColour(255, 0, 0);   // packed 0x0000FF
