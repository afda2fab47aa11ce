// 24-bit RGB colours as the drawing calls take them, packed with red in the
// lowest byte, green in the second and blue in the third (the packing the
// crossing colours are returned in).
#pragma once

#include <cstdint>

using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr uint8_t ColourRed(Colour c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t ColourGreen(Colour c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t ColourBlue(Colour c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
