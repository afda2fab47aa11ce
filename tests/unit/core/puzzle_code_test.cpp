// Puzzle codes: what is written reads back the same, and every kind of bad
// text is refused with its reason.
#include "core/puzzle_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char Symbols[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

SeedPuzzle HardSeed() { return {0x0123456789ABCDEFull, 784, 561, 20, 12, 30, 10000}; }

PuzzleCode Seed(const SeedPuzzle& s) {
  PuzzleCode code;
  code.kind = PuzzleCode::Kind::Seed;
  code.seed = s;
  return code;
}

PuzzleCode Board(const BoardPuzzle& b) {
  PuzzleCode code;
  code.kind = PuzzleCode::Kind::Board;
  code.board = b;
  return code;
}

BoardPuzzle SmallBoard() {
  BoardPuzzle b;
  b.circles = {{}, {100, 100}, {300, 100}, {300, -7}, {100, 300}};
  b.lines = {{}, {1, 3}, {2, 4}, {4, 1}};
  b.solution = {{}, {20, 80}, {720, 80}, {720, 720}, {20, 720}};
  return b;
}

// The code text without its dashes, and back.
std::string Bare(const std::string& code) {
  std::string bare;
  for (char c : code)
    if (c != '-') bare += c;
  return bare;
}

TEST(PuzzleCodeTest, SeedsAndBoardsReadBackAsWritten) {
  const std::vector<PuzzleCode> puzzles = {
      Seed(HardSeed()),
      Seed({0, 1, 1, 20, 5, 12, 10000}),
      Seed({~0ull, 8191, 8191, 20, 8, 20, 10000}),
      // Sizes of no difficulty and unusual options, as a settings file may ask.
      Seed({42, 640, 480, 7, 10, 25, 123456789}),
      Seed({42, 640, 480, 20, 0, 0, 0}),
      Board(SmallBoard()),
      Board({{{}, {5, 5}}, {{}}, {{}}}),  // one circle, no line, no solution
      Board({}),                          // nothing at all
      Board(
          {{{}, {-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}}, {{}, {2, 1}}, {{}}}),
  };
  for (const PuzzleCode& puzzle : puzzles) {
    const std::string text = EncodePuzzleCode(puzzle);
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    for (char c : Bare(text)) EXPECT_NE(std::string(Symbols).find(c), std::string::npos);
    const DecodedCode read = DecodePuzzleCode(text);
    ASSERT_EQ(read.error, CodeError::None);
    ASSERT_EQ(read.puzzle.kind, puzzle.kind);
    if (puzzle.kind == PuzzleCode::Kind::Seed)
      EXPECT_EQ(read.puzzle.seed, puzzle.seed);
    else
      EXPECT_EQ(read.puzzle.board, puzzle.board);
  }
  // A seed code of the usual sizes is short enough to read out.
  EXPECT_LE(Bare(EncodePuzzleCode(Seed(HardSeed()))).size(), 21u);
}

// Case, blanks, dashes, the letters read as digits and a link around the code
// do not matter.
TEST(PuzzleCodeTest, ReadsTheCodeAsAPersonMayTypeIt) {
  const std::string code = EncodePuzzleCode(Seed(HardSeed()));
  std::string lower;
  for (char c : Bare(code)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string ohs;
  for (char c : code) ohs += c == '0' ? 'O' : c == '1' ? 'l' : c;
  const std::string spaced = " " + Bare(code).substr(0, 7) + " \t" + Bare(code).substr(7) + "\r\n";
  for (const std::string& text : {lower, ohs, spaced, "https://example.org/vennix/#" + code}) {
    SCOPED_TRACE(text);
    const DecodedCode read = DecodePuzzleCode(text);
    ASSERT_EQ(read.error, CodeError::None);
    EXPECT_EQ(read.puzzle.seed, HardSeed());
  }
}

// Every single mistyped symbol and every swap of two different neighbours in
// a seed code and a board code is caught by the check.
TEST(PuzzleCodeTest, TheCheckCatchesEveryTypoAndSwap) {
  for (const PuzzleCode& puzzle : {Seed(HardSeed()), Board(SmallBoard())}) {
    const std::string code = Bare(EncodePuzzleCode(puzzle));
    SCOPED_TRACE(code);
    for (size_t i = 0; i < code.size(); ++i) {
      for (char other : std::string(Symbols)) {
        if (other == code[i]) continue;
        std::string typo = code;
        typo[i] = other;
        EXPECT_EQ(DecodePuzzleCode(typo).error, CodeError::Check) << typo;
      }
      if (i + 1 < code.size() && code[i] != code[i + 1]) {
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_EQ(DecodePuzzleCode(swapped).error, CodeError::Check) << swapped;
      }
    }
  }
}

// The check symbol of a text of symbol values, worked out as the code does:
// a sum over GF(32) with weights x, x^2, ... (modulo x^5 + x^2 + 1).
char CheckSymbol(const std::string& bare) {
  auto times = [](int a, int b) {
    int p = 0;
    for (; b != 0; b >>= 1) {
      if (b & 1) p ^= a;
      a <<= 1;
      if (a & 0x20) a ^= 0x25;
    }
    return p;
  };
  int sum = 0, weight = 1;
  for (char c : bare) {
    weight = times(weight, 2);
    sum ^= times(weight, static_cast<int>(std::string(Symbols).find(c)));
  }
  return Symbols[sum];
}

TEST(PuzzleCodeTest, RefusesBadTextWithItsReason) {
  const std::string good = Bare(EncodePuzzleCode(Seed(HardSeed())));
  const std::string body = good.substr(1, good.size() - 2);
  // Well-checked texts that are not of this version or hold no puzzle.
  const std::string later = "2" + body;
  const std::string older = "0" + body;
  const std::string shorter = "1" + body.substr(0, body.size() - 1);
  const std::string longer = "1" + body + "0";
  struct Case {
    std::string text;
    CodeError error;
  };
  const Case cases[] = {
      {"", CodeError::Empty},
      {" - -\r\n", CodeError::Empty},
      {good.substr(0, 5) + "U" + good.substr(6), CodeError::Malformed},  // U is no symbol
      {good + "!", CodeError::Malformed},
      {"1A", CodeError::Malformed},  // too short to hold a puzzle
      {later + CheckSymbol(later), CodeError::Version},
      {"Z" + body + CheckSymbol("Z" + body), CodeError::Version},
      {older + CheckSymbol(older), CodeError::Malformed},
      {shorter + CheckSymbol(shorter), CodeError::Malformed},
      {longer + CheckSymbol(longer), CodeError::Malformed},
      {good.substr(0, good.size() - 1) + (good.back() == '0' ? '1' : '0'), CodeError::Check},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DecodedCode read = DecodePuzzleCode(c.text);
    EXPECT_EQ(read.error, c.error);
    EXPECT_FALSE(CodeErrorText(c.error).empty());
  }
}

// A board code whose lines name circles that are not there is no puzzle; a
// board too large for a code, or a line naming no circle, gets no code.
TEST(PuzzleCodeTest, BoardsACodeCannotHold) {
  BoardPuzzle missing = SmallBoard();
  missing.lines.push_back({2, 5});
  EXPECT_EQ(EncodePuzzleCode(Board(missing)), "");
  BoardPuzzle huge;
  huge.circles.resize(MaxCodeCircles + 2);
  EXPECT_EQ(EncodePuzzleCode(Board(huge)), "");
  huge.circles.resize(MaxCodeCircles + 1);
  EXPECT_NE(EncodePuzzleCode(Board(huge)), "");
  BoardPuzzle wrongSolution = SmallBoard();
  wrongSolution.solution.pop_back();
  EXPECT_EQ(EncodePuzzleCode(Board(wrongSolution)), "");
  // A seed of a board no window has.
  EXPECT_EQ(EncodePuzzleCode(Seed({1, 0, 600, 20, 5, 12, 10000})), "");
  EXPECT_EQ(EncodePuzzleCode(Seed({1, 800, 600, -3, 5, 12, 10000})), "");
}

}  // namespace
