// The three difficulty presets. A difficulty is recognised by CircleCount alone.
#pragma once

#include <cstdint>

struct Difficulty {
  int32_t circleCount;
  int32_t lineCount;
  int32_t command;          // menu command id that selects it
  const char* recordLabel;  // text put before a new record's time
};

inline constexpr Difficulty Difficulties[] = {
    {5, 12, 503, "  New Easy record: "},
    {8, 20, 504, "  New Medium record: "},
    {12, 30, 505, "  New Hard record: "},
};

// The preset for a circle count, or nullptr when the count is no difficulty.
constexpr const Difficulty* DifficultyFor(int32_t circleCount) {
  for (const Difficulty& d : Difficulties)
    if (d.circleCount == circleCount) return &d;
  return nullptr;
}
