// Writing and reading puzzle codes. A code is a string of bits, written five
// to a symbol after the version symbol and followed by the check symbol; the
// bits end with zeros up to the last whole symbol.
//
// The bits of version 1, most significant bit of every field first:
//   kind            1   0 seed, 1 board
// a seed:
//   random state   64
//   size preset     2   0 counts follow, 1 Easy (5, 12), 2 Medium (8, 20), 3 Hard (12, 30)
//   usual options   1   1 when R is 20 and MaxLoopCount 10000
//   width, height  13 each, 1 to 8191
//   [circles 10, lines 12]          when the preset is 0
//   [R 16, MaxLoopCount 31]         when the options are not the usual ones
// a board:
//   circles 8, lines 10, has solution 1
//   circle places, then solution places when there is one: (for n > 0) the
//     smallest x and y as signed numbers, the bit widths of x and y above them
//     (6 each), then x and y of every circle above the smallest, in turn
//   lines: both circle numbers, each in as many bits as the count of circles
//     needs
// A signed number: sign 1, bit width 6, magnitude in that many bits.
#include "core/puzzle_code.h"

#include <array>
#include <limits>
#include <optional>

#include "core/difficulty.h"

namespace {

constexpr char Alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int SymbolBits = 5;
constexpr size_t GroupSymbols = 5;

constexpr int32_t UsualR = 20;
constexpr int32_t UsualMaxLoopCount = 10000;
constexpr int32_t MaxSide = 8191;

// --- the check symbol: a weighted sum in the field of 32 elements ----------

// Product in GF(32) as polynomials over GF(2) modulo x^5 + x^2 + 1, for which
// x (2) generates every non-zero element.
uint8_t FieldProduct(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  while (b != 0) {
    if (b & 1) product ^= a;
    b >>= 1;
    a <<= 1;
    if (a & 0x20) a ^= 0x25;
  }
  return product;
}

// The sum of every symbol times its own power of x. A changed symbol changes
// it by a non-zero product; two different neighbours swapped by their
// difference times x^i (1 + x), never zero either.
uint8_t CheckOf(const std::vector<uint8_t>& symbols, size_t count) {
  uint8_t sum = 0;
  uint8_t weight = 1;
  for (size_t i = 0; i < count; ++i) {
    weight = FieldProduct(weight, 2);
    sum ^= FieldProduct(weight, symbols[i]);
  }
  return sum;
}

// --- bits ---------------------------------------------------------------

class BitWriter {
 public:
  void Put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
  }
  void PutSigned(int64_t value) {
    const uint64_t magnitude =
        value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
    const int width = Width(magnitude);
    Put(value < 0 ? 1 : 0, 1);
    Put(static_cast<uint64_t>(width), 6);
    Put(magnitude, width);
  }
  const std::vector<bool>& Bits() const { return bits_; }

  // Bits needed for a value (0 needs none).
  static int Width(uint64_t value) {
    int width = 0;
    while (width < 64 && (value >> width) != 0) ++width;
    return width;
  }

 private:
  std::vector<bool> bits_;
};

class BitReader {
 public:
  explicit BitReader(std::vector<bool> bits) : bits_(std::move(bits)) {}

  // Nothing when the bits run out; a reader that ran out stays so.
  std::optional<uint64_t> Get(int bits) {
    if (bits < 0 || bits > 64 || at_ + static_cast<size_t>(bits) > bits_.size()) {
      failed_ = true;
      return std::nullopt;
    }
    uint64_t value = 0;
    for (int i = 0; i < bits; ++i) value = (value << 1) | (bits_[at_++] ? 1 : 0);
    return value;
  }
  std::optional<int64_t> GetSigned() {
    const auto negative = Get(1);
    const auto width = Get(6);
    if (!negative || !width || *width > 32) return Fail();
    const auto magnitude = Get(static_cast<int>(*width));
    if (!magnitude) return Fail();
    const int64_t value =
        *negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return Fail();
    return value;
  }
  // True when what is left is the zero padding of the last symbol.
  bool AtEnd() const {
    if (failed_ || bits_.size() - at_ >= SymbolBits) return false;
    for (size_t i = at_; i < bits_.size(); ++i)
      if (bits_[i]) return false;
    return true;
  }

 private:
  std::optional<int64_t> Fail() {
    failed_ = true;
    return std::nullopt;
  }
  std::vector<bool> bits_;
  size_t at_ = 0;
  bool failed_ = false;
};

// --- a seed ---------------------------------------------------------------

bool Within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

int PresetOf(const SeedPuzzle& s) {
  for (size_t i = 0; i < std::size(Difficulties); ++i)
    if (Difficulties[i].circleCount == s.circleCount && Difficulties[i].lineCount == s.lineCount)
      return static_cast<int>(i) + 1;
  return 0;
}

bool PutSeed(BitWriter& out, const SeedPuzzle& s) {
  if (!Within(s.width, 1, MaxSide) || !Within(s.height, 1, MaxSide)) return false;
  const int preset = PresetOf(s);
  if (preset == 0 && (!Within(s.circleCount, 0, 1023) || !Within(s.lineCount, 0, 4095)))
    return false;
  const bool usual = s.r == UsualR && s.maxLoopCount == UsualMaxLoopCount;
  if (!usual && (!Within(s.r, 0, 65535) || s.maxLoopCount < 0)) return false;
  out.Put(s.randomState, 64);
  out.Put(static_cast<uint64_t>(preset), 2);
  out.Put(usual ? 1 : 0, 1);
  out.Put(static_cast<uint64_t>(s.width), 13);
  out.Put(static_cast<uint64_t>(s.height), 13);
  if (preset == 0) {
    out.Put(static_cast<uint64_t>(s.circleCount), 10);
    out.Put(static_cast<uint64_t>(s.lineCount), 12);
  }
  if (!usual) {
    out.Put(static_cast<uint64_t>(s.r), 16);
    out.Put(static_cast<uint64_t>(s.maxLoopCount), 31);
  }
  return true;
}

std::optional<SeedPuzzle> GetSeed(BitReader& in) {
  SeedPuzzle s;
  const auto state = in.Get(64);
  const auto preset = in.Get(2);
  const auto usual = in.Get(1);
  const auto width = in.Get(13);
  const auto height = in.Get(13);
  if (!state || !preset || !usual || !width || !height || *width == 0 || *height == 0)
    return std::nullopt;
  s.randomState = *state;
  s.width = static_cast<int32_t>(*width);
  s.height = static_cast<int32_t>(*height);
  if (*preset == 0) {
    const auto circles = in.Get(10);
    const auto lines = in.Get(12);
    if (!circles || !lines) return std::nullopt;
    s.circleCount = static_cast<int32_t>(*circles);
    s.lineCount = static_cast<int32_t>(*lines);
  } else {
    const Difficulty& d = Difficulties[*preset - 1];
    s.circleCount = d.circleCount;
    s.lineCount = d.lineCount;
  }
  if (*usual != 0) {
    s.r = UsualR;
    s.maxLoopCount = UsualMaxLoopCount;
  } else {
    const auto r = in.Get(16);
    const auto loops = in.Get(31);
    if (!r || !loops) return std::nullopt;
    s.r = static_cast<int32_t>(*r);
    s.maxLoopCount = static_cast<int32_t>(*loops);
  }
  // A seed code is written with the preset whenever one fits, so the same
  // puzzle has one code.
  if (*preset == 0 && PresetOf(s) != 0) return std::nullopt;
  if (*usual == 0 && s.r == UsualR && s.maxLoopCount == UsualMaxLoopCount) return std::nullopt;
  return s;
}

// --- a board --------------------------------------------------------------

void PutPlaces(BitWriter& out, const std::vector<Circle>& places) {
  if (places.size() < 2) return;
  int64_t minX = places[1].x, minY = places[1].y, maxX = minX, maxY = minY;
  for (size_t i = 1; i < places.size(); ++i) {
    minX = std::min<int64_t>(minX, places[i].x);
    minY = std::min<int64_t>(minY, places[i].y);
    maxX = std::max<int64_t>(maxX, places[i].x);
    maxY = std::max<int64_t>(maxY, places[i].y);
  }
  const int widthX = BitWriter::Width(static_cast<uint64_t>(maxX - minX));
  const int widthY = BitWriter::Width(static_cast<uint64_t>(maxY - minY));
  out.PutSigned(minX);
  out.PutSigned(minY);
  out.Put(static_cast<uint64_t>(widthX), 6);
  out.Put(static_cast<uint64_t>(widthY), 6);
  for (size_t i = 1; i < places.size(); ++i) {
    out.Put(static_cast<uint64_t>(places[i].x - minX), widthX);
    out.Put(static_cast<uint64_t>(places[i].y - minY), widthY);
  }
}

std::optional<std::vector<Circle>> GetPlaces(BitReader& in, int32_t n) {
  std::vector<Circle> places = FreshArray<Circle>(n);
  if (n == 0) return places;
  const auto minX = in.GetSigned();
  const auto minY = in.GetSigned();
  const auto widthX = in.Get(6);
  const auto widthY = in.Get(6);
  if (!minX || !minY || !widthX || !widthY || *widthX > 32 || *widthY > 32) return std::nullopt;
  for (int32_t i = 1; i <= n; ++i) {
    const auto dx = in.Get(static_cast<int>(*widthX));
    const auto dy = in.Get(static_cast<int>(*widthY));
    if (!dx || !dy) return std::nullopt;
    const int64_t x = *minX + static_cast<int64_t>(*dx);
    const int64_t y = *minY + static_cast<int64_t>(*dy);
    if (x > std::numeric_limits<int32_t>::max() || y > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    places[static_cast<size_t>(i)] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  }
  return places;
}

bool PutBoard(BitWriter& out, const BoardPuzzle& b) {
  const int32_t n = UpperBound(b.circles);
  const int32_t m = UpperBound(b.lines);
  if (n > MaxCodeCircles || m > MaxCodeLines) return false;
  const bool solved = UpperBound(b.solution) > 0;
  if (solved && UpperBound(b.solution) != n) return false;
  for (int32_t i = 1; i <= m; ++i) {
    const Line& l = b.lines[static_cast<size_t>(i)];
    if (!Within(l.c1, 1, n) || !Within(l.c2, 1, n)) return false;
  }
  out.Put(static_cast<uint64_t>(n), 8);
  out.Put(static_cast<uint64_t>(m), 10);
  out.Put(solved ? 1 : 0, 1);
  PutPlaces(out, b.circles);
  if (solved) PutPlaces(out, b.solution);
  const int width = BitWriter::Width(static_cast<uint64_t>(n));
  for (int32_t i = 1; i <= m; ++i) {
    const Line& l = b.lines[static_cast<size_t>(i)];
    out.Put(static_cast<uint64_t>(l.c1), width);
    out.Put(static_cast<uint64_t>(l.c2), width);
  }
  return true;
}

std::optional<BoardPuzzle> GetBoard(BitReader& in) {
  const auto circles = in.Get(8);
  const auto lines = in.Get(10);
  const auto solved = in.Get(1);
  if (!circles || !lines || !solved) return std::nullopt;
  const auto n = static_cast<int32_t>(*circles);
  const auto m = static_cast<int32_t>(*lines);
  BoardPuzzle b;
  auto places = GetPlaces(in, n);
  if (!places) return std::nullopt;
  b.circles = std::move(*places);
  if (*solved != 0) {
    if (n == 0) return std::nullopt;
    auto solution = GetPlaces(in, n);
    if (!solution) return std::nullopt;
    b.solution = std::move(*solution);
  }
  if (m > 0 && n == 0) return std::nullopt;
  const int width = BitWriter::Width(static_cast<uint64_t>(n));
  b.lines = FreshArray<Line>(m);
  for (int32_t i = 1; i <= m; ++i) {
    const auto c1 = in.Get(width);
    const auto c2 = in.Get(width);
    if (!c1 || !c2 || !Within(static_cast<int64_t>(*c1), 1, n) ||
        !Within(static_cast<int64_t>(*c2), 1, n))
      return std::nullopt;
    b.lines[static_cast<size_t>(i)] = {static_cast<int32_t>(*c1), static_cast<int32_t>(*c2)};
  }
  return b;
}

// --- symbols --------------------------------------------------------------

int SymbolValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int v = 0; v < 32; ++v)
    if (Alphabet[v] == c) return v;
  return -1;
}

bool Ignored(char c) { return c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool operator==(const SeedPuzzle& a, const SeedPuzzle& b) {
  return a.randomState == b.randomState && a.width == b.width && a.height == b.height &&
         a.r == b.r && a.circleCount == b.circleCount && a.lineCount == b.lineCount &&
         a.maxLoopCount == b.maxLoopCount;
}

bool operator==(const BoardPuzzle& a, const BoardPuzzle& b) {
  return a.circles == b.circles && a.lines == b.lines && a.solution == b.solution;
}

std::string EncodePuzzleCode(const PuzzleCode& puzzle) {
  BitWriter bits;
  const bool board = puzzle.kind == PuzzleCode::Kind::Board;
  bits.Put(board ? 1 : 0, 1);
  if (!(board ? PutBoard(bits, puzzle.board) : PutSeed(bits, puzzle.seed))) return {};

  std::vector<uint8_t> symbols{static_cast<uint8_t>(PuzzleCodeVersion)};
  const std::vector<bool>& b = bits.Bits();
  for (size_t at = 0; at < b.size(); at += SymbolBits) {
    uint8_t v = 0;
    for (size_t k = 0; k < SymbolBits; ++k)
      v = static_cast<uint8_t>((v << 1) | (at + k < b.size() && b[at + k] ? 1 : 0));
    symbols.push_back(v);
  }
  symbols.push_back(CheckOf(symbols, symbols.size()));

  std::string text;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && i % GroupSymbols == 0) text += '-';
    text += Alphabet[symbols[i]];
  }
  return text;
}

DecodedCode DecodePuzzleCode(std::string_view text) {
  DecodedCode result;
  if (const size_t hash = text.rfind('#'); hash != std::string_view::npos)
    text.remove_prefix(hash + 1);
  std::vector<uint8_t> symbols;
  for (char c : text) {
    if (Ignored(c)) continue;
    const int v = SymbolValue(c);
    if (v < 0) {
      result.error = CodeError::Malformed;
      return result;
    }
    symbols.push_back(static_cast<uint8_t>(v));
  }
  if (symbols.empty()) {
    result.error = CodeError::Empty;
    return result;
  }
  // The version, one symbol of bits at least, and the check.
  if (symbols.size() < 3) {
    result.error = CodeError::Malformed;
    return result;
  }
  const size_t checked = symbols.size() - 1;
  if (CheckOf(symbols, checked) != symbols[checked]) {
    result.error = CodeError::Check;
    return result;
  }
  if (symbols[0] > PuzzleCodeVersion) {
    result.error = CodeError::Version;
    return result;
  }
  if (symbols[0] != PuzzleCodeVersion) {
    result.error = CodeError::Malformed;
    return result;
  }

  std::vector<bool> bits;
  for (size_t i = 1; i < checked; ++i)
    for (int k = SymbolBits - 1; k >= 0; --k) bits.push_back(((symbols[i] >> k) & 1) != 0);
  BitReader in(std::move(bits));
  const auto kind = in.Get(1);
  bool read = false;
  if (kind && *kind == 0) {
    if (auto seed = GetSeed(in)) {
      result.puzzle.kind = PuzzleCode::Kind::Seed;
      result.puzzle.seed = *seed;
      read = true;
    }
  } else if (kind) {
    if (auto board = GetBoard(in)) {
      result.puzzle.kind = PuzzleCode::Kind::Board;
      result.puzzle.board = std::move(*board);
      read = true;
    }
  }
  if (!read || !in.AtEnd()) {
    result.error = CodeError::Malformed;
    result.puzzle = {};
  }
  return result;
}

std::string CodeErrorText(CodeError error) {
  switch (error) {
    case CodeError::None: return {};
    case CodeError::Empty: return "There is no puzzle code to start.";
    case CodeError::Malformed:
      return "This is not a puzzle code: a code is made of letters and digits, as the game copies "
             "it.";
    case CodeError::Check:
      return "This puzzle code has a typing error: a letter or digit is wrong or two are swapped.";
    case CodeError::Version:
      return "This puzzle code comes from a later version of Vennix and cannot be played here.";
  }
  return {};
}
