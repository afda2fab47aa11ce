// The pixels of a square of the screen, for the probes that watch the running
// program: compared with an earlier grab, they tell whether the picture there
// changed.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

// The square of `side` pixels whose top left corner is (x, y) on the root
// window; empty when the server gives no image (the square is off the screen).
inline std::vector<char> GrabSquare(Display* display, int x, int y, int side) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(side),
                            static_cast<unsigned>(side), AllPlanes, ZPixmap);
  std::vector<char> pixels;
  if (image == nullptr) return pixels;
  pixels.assign(image->data, image->data + image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}
