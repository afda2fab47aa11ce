// Fuzzing the reader of puzzle codes with arbitrary texts: it never reads
// past what it was given, and whatever it takes as a puzzle is one the game
// can write again, giving the same puzzle back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/puzzle_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const DecodedCode read = DecodePuzzleCode(text);
  if (read.error != CodeError::None) return 0;
  const std::string again = EncodePuzzleCode(read.puzzle);
  if (again.empty()) std::abort();
  const DecodedCode back = DecodePuzzleCode(again);
  if (back.error != CodeError::None || back.puzzle.kind != read.puzzle.kind) std::abort();
  if (read.puzzle.kind == PuzzleCode::Kind::Seed ? !(back.puzzle.seed == read.puzzle.seed)
                                                 : !(back.puzzle.board == read.puzzle.board))
    std::abort();
  return 0;
}
