// The daily puzzle's seed and the source of the puzzle on the board.
#include "core/daily.h"

namespace {

PuzzleSource source = PuzzleSource::Fresh;
int32_t dailyDate = 0;

// The date spread over all 64 bits (a SplitMix64 finaliser over the date and
// the program's own tag), so that neighbouring days share nothing.
uint64_t StateOfDate(int32_t date) {
  uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(date)) * 0x9E3779B97F4A7C15ull;
  z ^= 0x56454E4E49584459ull;  // "VENNIXDY"
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

SeedPuzzle DailyPuzzle(int32_t date) {
  SeedPuzzle s;
  s.randomState = StateOfDate(date);
  s.width = DailyWidth;
  s.height = DailyHeight;
  s.r = 20;
  s.circleCount = DailyCircles;
  s.lineCount = DailyLines;
  s.maxLoopCount = 10000;
  return s;
}

void SetPuzzleSource(PuzzleSource kind, int32_t date) {
  source = kind;
  dailyDate = kind == PuzzleSource::Daily ? date : 0;
}

PuzzleSource CurrentPuzzleSource() { return source; }

int32_t CurrentDailyDate() { return dailyDate; }
