// Painting one 32-bit pixel over another at a coverage of 0 to 255, two 8-bit
// channels at a time, rounded as cairo's span painting rounds: the Linux
// raster's stamps and the web page's pixels blend the same way, so both give
// the pixels of the plain cairo drawing.
#pragma once

#include <cstdint>

namespace pixelblend {

// x * a / 255 for the two 8-bit channels at bits 0 and 16 of x, rounded; each
// channel's product fits its 16 bits.
inline uint32_t Scale8x2(uint32_t x, uint32_t a) {
  const uint32_t t = (x & 0xff00ffu) * a + 0x7f007fu;
  return ((t + ((t >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
}

// Two channels added, each held at 255.
inline uint32_t Add8x2(uint32_t x, uint32_t y) {
  const uint32_t t = x + y;
  return (t | ((t >> 8) & 0x10001u) * 0xffu) & 0xff00ffu;
}

// The pixel `under` with `pixel` painted over it at coverage a.
inline uint32_t Blend(uint32_t pixel, uint32_t a, uint32_t under) {
  return Add8x2(Scale8x2(pixel, a), Scale8x2(under, 255 - a)) |
         Add8x2(Scale8x2(pixel >> 8, a), Scale8x2(under >> 8, 255 - a)) << 8;
}

}  // namespace pixelblend
