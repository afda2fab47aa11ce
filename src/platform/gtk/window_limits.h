// What the Linux window system can show, as limits on the main window's size
// and place. Sizes and places are in logical pixels (the desktop's, which the
// settings file and the board use); the device has `scale` pixels for each.
#pragma once

#include <cstdint>
#include <vector>

namespace gtkhost {

// The longest side of a picture cairo can hold, in device pixels.
constexpr int32_t LargestPictureSide = 32767;

// The smallest outer size of a captioned window: the least a window on
// Windows can be dragged to at 96 pixels per inch (its minimum tracking size).
constexpr int32_t SmallestOuterWidth = 136;
constexpr int32_t SmallestOuterHeight = 39;

struct Extent {
  int32_t width = 0;
  int32_t height = 0;
};

// The window system's view of the main window: its scale, the frame the
// window manager puts around the client area, and the extent of all monitors
// together (0 x 0 when unknown).
struct Surroundings {
  int32_t scale = 1;
  Extent frame;  // left + right, top + bottom
  Extent screen;
};

// The client size for an outer size asked for: at least what makes the
// smallest captioned window (and 1 x 1), at most the screen and what the
// picture can hold at the device's scale.
Extent ClientForOuter(int32_t outerWidth, int32_t outerHeight, const Surroundings& around);

// The client pixel under a pointer at (x, y), in the client area's logical
// pixels with fractions (the whole pixel is the floor of each), when it lies
// inside a client area of width x height: from (0, 0) to (width - 1,
// height - 1). Outside it, false and px, py left as they were.
bool ClientPixel(double x, double y, int32_t width, int32_t height, int32_t& px, int32_t& py);

struct Area {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// A monitor: all of it, and the part windows may take (its work area, less
// panels and docks).
struct Monitor {
  Area area;
  Area work;
};

struct Place {
  int32_t left = 0, top = 0;
};

// Where a window of outer area `window` goes: where it is when any part of
// it lies on a monitor; otherwise onto the monitor nearest to it, within that
// monitor's work area as far as the window's size allows (its top-left
// corner on it first). No monitor known: where it is.
Place PlaceOnAMonitor(const Area& window, const std::vector<Monitor>& monitors);

// A window coordinate the X protocol can carry at the device's scale
// (16 bits, signed), keeping its sign.
int32_t WindowCoordinate(int32_t logical, int32_t scale);

}  // namespace gtkhost
