// The program's one pseudo-random generator and its seeding.
//
// The draw is written here rather than taken from a standard-library
// distribution, whose algorithm differs between libraries: the same seed gives
// the same puzzles in the Linux and the Windows program. The generator is
// SplitMix64 (a 64-bit counter passed through a strong mixing function); the
// closed range is drawn by rejection, so every value is exactly as likely.
#include "core/random.h"

#include <cmath>

namespace {

uint64_t state = 0;

constexpr uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Next() {
  state += 0x9E3779B97F4A7C15ull;
  return Mix(state);
}

}  // namespace

void SeedRandom(double secondsSinceMidnight) {
  // The time of day in whole milliseconds is the seed. Seconds since midnight
  // lie in 0 to 86400, but a clock that answers nonsense must not matter:
  // anything outside a day of milliseconds (or NaN) is taken as is, clamped.
  double ms = std::nearbyint(secondsSinceMidnight * 1000.0);
  if (!(ms >= 0.0)) ms = 0.0;
  if (ms > 1e15) ms = 1e15;
  // Mixed once so that seeds a millisecond apart start far apart.
  state = Mix(static_cast<uint64_t>(ms));
}

int32_t RandomBetween(int32_t a, int32_t b) {
  const int64_t low = a < b ? a : b;
  const int64_t high = a < b ? b : a;
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;  // 1 to 2^32
  // Values below 2^64 mod span would make the low residues likelier.
  const uint64_t reject = (0 - span) % span;
  uint64_t r = Next();
  while (r < reject) r = Next();
  return static_cast<int32_t>(low + static_cast<int64_t>(r % span));
}

uint64_t RandomState() { return state; }

void SetRandomState(uint64_t value) { state = value; }
