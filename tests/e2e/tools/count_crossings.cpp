// count_crossings FOLDER: reads zcircles.dat and zlines.dat of a saved game in
// FOLDER and prints the number of crossing line pairs of that board. Exit code
// 2 when a file cannot be read.
#include <cstdint>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: count_crossings FOLDER\n");
    return 2;
  }
  std::string folder = std::string(argv[1]) + "/";
  Bytes circles;
  Bytes lines;
  if (FileReadAll(folder + "zcircles.dat", circles) != 0 ||
      FileReadAll(folder + "zlines.dat", lines) != 0) {
    std::fprintf(stderr, "count_crossings: cannot read the saved game in %s\n", argv[1]);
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
  std::printf("%d\n", GETCROSS());
  return 0;
}
