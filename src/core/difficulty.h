// The three difficulty presets, the one table every reader of a difficulty
// uses: the new-game sizes, the menu command that selects one (and carries its
// check mark), the record it keeps and the text put before a new record's time.
// A difficulty is recognised by CircleCount alone.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "platform/messages.h"

struct Difficulty {
  int32_t circleCount;
  int32_t lineCount;
  uint16_t command;
  int32_t GameState::*record;  // best time, in ticks
  const char* recordLabel;
};

inline constexpr Difficulty Difficulties[] = {
    {5, 12, IDM_EASY, &GameState::RecordEasy, "  New Easy record: "},
    {8, 20, IDM_MEDIUM, &GameState::RecordMedium, "  New Medium record: "},
    {12, 30, IDM_HARD, &GameState::RecordHard, "  New Hard record: "},
};

// The preset for a circle count, or nullptr when the count is no difficulty.
constexpr const Difficulty* DifficultyFor(int32_t circleCount) {
  for (const Difficulty& d : Difficulties)
    if (d.circleCount == circleCount) return &d;
  return nullptr;
}

// The preset a menu command selects, or nullptr when it selects none.
constexpr const Difficulty* DifficultyOfCommand(uint16_t command) {
  for (const Difficulty& d : Difficulties)
    if (d.command == command) return &d;
  return nullptr;
}
