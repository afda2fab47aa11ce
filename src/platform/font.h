// A font object: face, size in points and weight. The platform font is made
// from it when it is first selected on the surface. Text is measured in it as
// a width and height in pixels.
#pragma once

#include <cstdint>
#include <string>

struct Font {
  std::string face;
  int32_t points = 0;
  int32_t weight = 400;  // 700 is bold
};

struct TextSize {
  int32_t width = 0;
  int32_t height = 0;
};
