// The web page's picture as pixels: antialiased lines and ellipses, filled
// boxes and glyph masks painted into an RGBA image (bytes red, green, blue,
// alpha, as the page's ImageData holds them). Coordinates are device pixels.
// A shape is first made as a coverage mask around a whole-pixel origin and
// then pressed into the image; a mask depends only on the shape's position
// relative to that origin, so the same mask serves every whole-pixel move of
// the shape. Plain C++, free of any browser call.
#pragma once

#include <cstdint>
#include <vector>

namespace webpixels {

struct Image {
  uint32_t* pixels = nullptr;  // width * height, row after row
  int32_t width = 0;
  int32_t height = 0;
};

// The pixel of a colour packed red in the lowest byte (platform/colour.h).
constexpr uint32_t PixelOf(uint32_t colour) { return (colour & 0xFFFFFFu) | 0xFF000000u; }

// Coverage (0..255) of the pixels a shape touches, as runs of touched pixels
// along rows, relative to the mask's origin.
struct Mask {
  struct Run {
    int32_t row = 0, column = 0, length = 0;
    uint32_t first = 0;  // index of its first coverage
  };
  std::vector<Run> runs;
  std::vector<uint8_t> coverage;
};

// A line from (ax, ay) to (bx, by) of the given width with round caps: every
// point within width / 2 of the segment.
void LineMask(Mask& mask, double ax, double ay, double bx, double by, double width);

// How far beyond width / 2 from the segment a line mask's pixels reach: a
// pixel is touched when its centre lies within width / 2 and half its
// diagonal, and reaches half a pixel past its centre.
constexpr double LineMaskFringe = 1.25;

// The inside of the ellipse of centre (cx, cy) and radii rx, ry, and its
// outline of the given width (centred on the ellipse).
void EllipseFillMask(Mask& mask, double cx, double cy, double rx, double ry);
void EllipseOutlineMask(Mask& mask, double cx, double cy, double rx, double ry, double width);

// A box with its edges on any position; pixels it covers in part blend.
void BoxMask(Mask& mask, double left, double top, double right, double bottom);

// An 8-bit coverage image of width x height (a glyph), row after row.
void AlphaMask(Mask& mask, const uint8_t* alpha, int32_t width, int32_t height);

// Whole pixels the image keeps a shape inside: x from left to right - 1 and
// y from top to bottom - 1.
struct Clip {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Pixels a press is further kept to (the part of the picture being made
// again): bands of rows, each holding the columns of its spans. Bands are in
// order of their rows and apart, as are the spans of a band.
struct Span {
  int32_t left = 0, right = 0;  // columns left to right - 1
};
struct Band {
  int32_t top = 0, bottom = 0;  // rows top to bottom - 1
  std::vector<Span> spans;
};
using Bands = std::vector<Band>;

// Blends `pixel` into the image by the mask's coverage with the mask's origin
// at (x, y), inside `clip` (itself cut to the image) and, when given, inside
// `within`. A pixel is given what the whole press gives it, so pressing
// within parts of the picture makes those parts as pressing whole would.
void Press(Image& image, const Mask& mask, int64_t x, int64_t y, uint32_t pixel, Clip clip,
           const Bands* within = nullptr);
inline void Press(Image& image, const Mask& mask, int64_t x, int64_t y, uint32_t pixel) {
  Press(image, mask, x, y, pixel, Clip{0, 0, image.width, image.height});
}

void Fill(Image& image, uint32_t pixel);
// Fills the columns from left to right - 1 of the rows from top to bottom - 1
// (cut to the image).
void Fill(Image& image, uint32_t pixel, Clip box);

}  // namespace webpixels
