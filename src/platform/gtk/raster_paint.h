// The painting of the Linux raster, under the drawing calls the seam takes
// (raster_frames.cpp): each call paints its pixels onto the paint target,
// the buffer itself or a scratch picture of the same size on which part of a
// picture is made again. Callers hold the game lock.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/colour.h"
#include "platform/picture/call_list.h"

namespace rasterpaint {

using picture::Box;

// A selected font, as a text call keeps it (fonts are never let go).
using picture::FontId;
FontId CurrentFontId();

// The buffer, without bringing it up to the calls not yet painted.
cairo_surface_t* Buffer();
// Makes the buffer anew at width x height board pixels, keeping the old
// picture's top-left part; false (and nothing changed) when the machine
// cannot hold it.
bool Resize(int32_t width, int32_t height);

// Later painting goes to `target` (the buffer's size and scale), or to the
// buffer when it is null.
void SetTarget(cairo_surface_t* target);

// A new picture begins: what the last two did not use may be let go.
void NewDrawing();

// Whether painting may reuse earlier work (stamps, shaped and kept text).
void SetReuse(bool on);

// Stamps are pressed only within the clip (board pixels), or whole when it
// is null. A stamp pressed in part paints those pixels as the whole would.
void SetStampClip(const cairo_region_t* clip);

void Clear(Colour colour);
// Fills the region (board pixels) with the pixels Clear paints.
void Fill(const cairo_region_t* region, Colour colour);
void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);
void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
             int32_t width);
void StampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);
void StampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                  int32_t width);
// The board pixels a text in the current font may paint at (x, y): one line
// height from y, across its ink and its background with a margin.
Box TextBox(int32_t x, int32_t y, const std::string& text);
// `box` is TextBox's for the text in `font`.
void Text(FontId font, int32_t x, int32_t y, const std::string& text, Colour colour,
          std::optional<Colour> background, const Box& box);

}  // namespace rasterpaint
