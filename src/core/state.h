// The one program-wide game state: the puzzle on the board, its solution, the
// counters of the current game, the settings-backed options and the texts the
// overlays show. Every subsystem reads and writes these fields directly.
//
// Arrays are indexed from 0 to their upper bound; element 0 exists, holds zeros
// and is never a circle or a line. A std::vector of size n + 1 therefore holds
// an array with upper bound n, and every array always has at least element 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Circle {
  int32_t x = 0;  // centre, board pixels
  int32_t y = 0;
};

struct Line {
  int32_t c1 = 0;  // numbers of the two circles the line joins
  int32_t c2 = 0;
};

inline bool operator==(const Circle& a, const Circle& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Line& a, const Line& b) { return a.c1 == b.c1 && a.c2 == b.c2; }

struct GameState {
  // Numbers.
  int32_t R = 0;
  int32_t CircleCount = 0;
  int32_t LineCount = 0;
  int32_t MaxLoopCount = 0;
  int32_t LoopCount = 0;
  int32_t RecordEasy = 0;
  int32_t RecordMedium = 0;
  int32_t RecordHard = 0;
  int32_t Clicks = 0;
  int32_t Ticks = 0;
  int32_t DragCircle = 0;
  int32_t DragDX = 0;
  int32_t DragDY = 0;
  // The daily puzzle's best time (ticks) and its date (YYYYMMDD), 0 before
  // the first daily puzzle is solved; kept for the latest date only.
  int32_t DailyDate = 0;
  int32_t DailyBest = 0;

  // Flags: 0 is off, any other value is on.
  int32_t ShowCNumbers = 0;
  int32_t ShowLNumbers = 0;
  int32_t ShowCrossList = 0;
  int32_t ShowPause = 0;
  int32_t ShowStats = 0;
  int32_t HideCircles = 0;
  int32_t SmallFont = 0;
  int32_t ShowTime = 0;
  int32_t AutoSave = 0;
  int32_t Celebrate = 0;
  int32_t QuickSolve = 0;

  // The highlight and crossing-mark switches (settings Highlight and
  // CrossMarks), the circle keyboard play has chosen and the circle being
  // moved by the pointer or the keyboard, which the highlight shows; 0: none.
  int32_t Highlight = 0;
  int32_t CrossMarks = 0;
  int32_t FocusCircle = 0;
  int32_t MovingCircle = 0;

  // Texts. CrossList and StatusText are 8-bit text, SpeechText UTF-16.
  std::string CrossList;
  std::string StatusText;
  std::u16string SpeechText;

  // Arrays, each with element 0.
  std::vector<Circle> Circles{Circle{}};
  std::vector<Line> Lines{Line{}};
  std::vector<Circle> SolutionCircles{Circle{}};

  // The lines of the puzzle SolutionCircles belongs to, copied with it, so a
  // solve can tell whether a restored game is that same puzzle.
  std::vector<Line> SolutionLines{Line{}};

  bool operator==(const GameState&) const = default;
};

extern GameState Game;

// Upper bound of an array held with its element 0 (size - 1; never below 0).
template <typename T>
int32_t UpperBound(const std::vector<T>& array) {
  return array.empty() ? 0 : static_cast<int32_t>(array.size() - 1);
}

// A fresh zero-filled array with the given upper bound (a negative bound gives
// an array of element 0 alone).
template <typename T>
std::vector<T> FreshArray(int32_t upperBound) {
  return std::vector<T>(upperBound < 0 ? 1 : static_cast<size_t>(upperBound) + 1);
}

// Resets every field to zero or empty, as before the settings are loaded.
void ResetGameState();
