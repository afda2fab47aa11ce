// Number and time texts.
#include "core/texts.h"

std::string NumberText(int64_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

std::string TimeText(int32_t ticks) {
  // A whole number of quarters needs no rounding: whole part, then the quarter.
  int64_t t = ticks;
  bool negative = t < 0;
  if (negative) t = -t;
  static const char* const quarters[] = {".00", ".25", ".50", ".75"};
  return (negative ? "-" : "") + std::to_string(t / 4) + quarters[t % 4] + "s";
}
