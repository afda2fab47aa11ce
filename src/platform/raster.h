// What the drawing surface needs of a platform: an off-screen picture that
// takes whole-pixel drawing calls and can be put on the screen. The portable
// surface (view/surface.cpp) rounds coordinates, keeps the current position and
// the per-thread attachment, and holds the game lock around every call here,
// so a platform's raster functions never run on two threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/colour.h"
#include "platform/font.h"

// Makes the buffer anew at width x height (each at least 1), keeping the
// overlapping top-left part of the old picture, and sizes the board control.
void RasterResize(int32_t width, int32_t height);

void RasterClear(Colour colour);

// Straight solid line of `width` pixels.
void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);

// Ellipse inscribed in the box (x1, y1)-(x2, y2), filled and outlined.
void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width);

// The same pixels as RasterLine and RasterEllipse; a raster may copy them
// from an earlier drawing of the same shape instead of drawing it again.
void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width);
void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width);

// Keeps a copy of the buffer, and puts it back; putting it back fails when
// the buffer's size or the selected font changed since, or the raster does
// not reuse work. Both give false on a raster that keeps no pictures.
bool RasterKeepPicture();
bool RasterRestorePicture();

// Whether the raster may reuse earlier work (stamps, shaped text); on from
// the start. What it kept stays valid while it is off. The frame tests turn
// it off to draw every call the plain way.
void RasterReuse(bool on);

// Makes `font` the font of later text; the platform font is made at its first
// selection.
void RasterSelectFont(const Font& font);

// Text with the top-left of its first cell at (x, y), clipped at the right edge
// and to one line height; no background means only the glyphs are painted.
void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background);

// Size of the text in the selected font.
TextSize RasterTextSize(const std::string& text);

// Height of the picture in pixels; a recording without pixels has no bottom
// edge and gives the largest int32_t.
int32_t RasterHeight();

// Character height plus external leading of the selected font.
int32_t RasterLineHeight();

// Puts the finished buffer on the screen: at once on the user-interface
// thread; from another thread it asks the user-interface thread to do so and
// returns without waiting.
void RasterShow();
