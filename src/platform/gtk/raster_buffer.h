// The off-screen picture of the Linux surface, for the code that puts it on
// the screen and for the surface tests. Callers hold the game lock.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

// The current buffer (an RGB24 image surface at the device's resolution, its
// device scale set, so drawing on it takes board pixels), brought up to every
// drawing call so far; made 1 x 1 board pixels when nothing has sized it yet.
cairo_surface_t* RasterBuffer();

// Paints what the drawing calls since the last time asked for (only the
// pixels that change), and adds those board pixels to the damage the screen
// has not been sent yet.
void RasterSettle();

// Paints as RasterSettle does, but may leave the pixels of its repaint on the
// picture they were made on, to be sent to the screen from there
// (RasterScreenSource) before the buffer takes them at the next settle. That
// picture is `canvas` where given (an RGB24 image surface of the buffer's
// device size and stride, whose pixels are not kept between repaints), else
// the raster's own scratch picture.
void RasterSettleForScreen(cairo_surface_t* canvas);

// After RasterSettleForScreen: the surface that holds the finished pixels of
// `damage` (board pixels), until the next call of the raster: the picture the
// repaint was made on where they all lie on it, else the buffer (settled).
cairo_surface_t* RasterScreenSource(const cairo_region_t* damage);

// The damage gathered since the last call, in board pixels (the caller
// destroys it), or null when nothing changed.
cairo_region_t* RasterTakeDamage();

// Device pixels per board pixel (1, or 2 on a high-density screen). A new
// scale makes the buffer anew at the same board size; the picture it holds
// until the next drawing is the old one, stretched. Caller: the window, as it
// is made and whenever its monitor's scale changes.
void RasterSetScale(int32_t scale);
int32_t RasterScale();

// Width of the buffer in board pixels (its height is the seam's RasterHeight).
int32_t RasterWidth();

// Bytes held by the kept stamps, those of texts among them (for the tests and
// benchmarks).
size_t RasterStampBytes();

// Makes the font map early: Pango reads the installed fonts on a thread of
// its own from then on, while the program opens the display and its window.
// Caller: the start of the program, before anything else.
void RasterPrepareFonts();

// Font face used for a requested one: the face itself when it is installed,
// else the fallback.
const char* RasterFaceFor(const char* requested);
