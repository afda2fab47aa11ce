// The off-screen picture of the Linux surface, for the code that puts it on
// the screen and for the surface tests. Callers hold the game lock.
#pragma once

#include <cairo.h>

// The current buffer (an RGB24 image surface); made 1 x 1 when nothing has
// sized it yet.
cairo_surface_t* RasterBuffer();

// Font face used for a requested one: the face itself when it is installed,
// else the fallback.
const char* RasterFaceFor(const char* requested);
