// count_crossings [--touching] FOLDER: reads zcircles.dat and zlines.dat of a
// saved game in FOLDER and prints the number of crossing line pairs of that
// board. With --touching it prints a second number: how many of those pairs
// only touch, an end of one line lying within a pixel of the other line. The
// generator may accept such a pair into a puzzle's solution, and the count may
// still count it. Exit code 2 when a file cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/crossings.h"
#include "core/state.h"
#include "platform/files.h"

namespace {

int32_t Word(const Bytes& bytes, size_t at) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
      (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24));
}

const Circle& End(int32_t line, bool second) {
  const Line& l = Game.Lines[static_cast<size_t>(line)];
  return Game.Circles[static_cast<size_t>(second ? l.c2 : l.c1)];
}

// Distance from point p to the segment a-b.
double Distance(const Circle& p, const Circle& a, const Circle& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool Touching(int32_t i, int32_t j) {
  for (auto [on, other] : {std::pair{i, j}, std::pair{j, i}})
    for (bool second : {false, true})
      if (Distance(End(other, second), End(on, false), End(on, true)) <= 1.0) return true;
  return false;
}

// Pairs of the crossover list that only touch.
int CountTouching() {
  std::istringstream list(Game.CrossList);
  int32_t i = 0, j = 0, touching = 0;
  while (list >> i >> j) touching += Touching(i, j) ? 1 : 0;
  return touching;
}

}  // namespace

int main(int argc, char** argv) {
  bool touching = argc == 3 && std::string(argv[1]) == "--touching";
  if (argc != 2 && !touching) {
    std::fprintf(stderr, "usage: count_crossings [--touching] FOLDER\n");
    return 2;
  }
  std::string folder = std::string(argv[argc - 1]) + "/";
  Bytes circles;
  Bytes lines;
  if (FileReadAll(folder + "zcircles.dat", circles) != 0 ||
      FileReadAll(folder + "zlines.dat", lines) != 0) {
    std::fprintf(stderr, "count_crossings: cannot read the saved game in %s\n", argv[argc - 1]);
    return 2;
  }
  Game.Circles.assign(circles.size() / 8, Circle{});
  for (size_t i = 0; i < Game.Circles.size(); ++i)
    Game.Circles[i] = Circle{Word(circles, 8 * i), Word(circles, 8 * i + 4)};
  Game.Lines.assign(lines.size() / 8, Line{});
  for (size_t i = 0; i < Game.Lines.size(); ++i)
    Game.Lines[i] = Line{Word(lines, 8 * i), Word(lines, 8 * i + 4)};
  if (Game.Circles.empty()) Game.Circles.push_back(Circle{});
  if (Game.Lines.empty()) Game.Lines.push_back(Line{});
  int32_t count = GETCROSS();
  if (touching)
    std::printf("%d %d\n", count, CountTouching());
  else
    std::printf("%d\n", count);
  return 0;
}
