// Reading a number out of a settings value text: the decimal and the based
// forms, rounded exactly from their digits.
#include "store/number_reader.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();

// Far beyond what 32 bits or the digits of any value text can shift.
constexpr int64_t ExponentCap = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t Clamp(int64_t value) {
  if (value > Int32Max) return static_cast<int32_t>(Int32Max);
  if (value < Int32Min) return static_cast<int32_t>(Int32Min);
  return static_cast<int32_t>(value);
}

// Value of one digit in `base`, or -1 when it is none.
int DigitValue(char c, int base) {
  int v = -1;
  if (IsDigit(c)) v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The digits after "&", already past the base letter when there is one.
int32_t ReadBased(std::string_view text, size_t i, int base) {
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = DigitValue(text[i], base);
    if (d < 0) break;
    value = value * base + d;
    if (value > Int32Max) return static_cast<int32_t>(Int32Max);  // more digits only grow it
  }
  return static_cast<int32_t>(value);
}

int32_t ReadBasedAfterAmpersand(std::string_view text, size_t i) {
  if (i >= text.size()) return 0;
  switch (text[i]) {
    case 'H':
    case 'h': return ReadBased(text, i + 1, 16);
    case 'B':
    case 'b': return ReadBased(text, i + 1, 2);
    case 'O':
    case 'o':
    case 'Q':
    case 'q': return ReadBased(text, i + 1, 8);
    default: return IsDigit(text[i]) ? ReadBased(text, i, 8) : 0;
  }
}

}  // namespace

int32_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
    ++i;
  if (i < text.size() && text[i] == '&') return ReadBasedAfterAmpersand(text, i + 1);

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The value is 0.<digits> times ten to the power `scale`; leading zeros are
  // left out of `digits` so that only significant ones are kept.
  std::string digits;
  int64_t scale = 0;
  bool mantissa = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    mantissa = true;
    if (digits.empty() && text[i] == '0') continue;
    digits.push_back(text[i]);
    ++scale;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      mantissa = true;
      if (digits.empty() && text[i] == '0') {
        --scale;
        continue;
      }
      digits.push_back(text[i]);
    }
  }
  if (!mantissa) return 0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    int64_t exponent = 0;
    for (; j < text.size() && IsDigit(text[j]); ++j)
      if (exponent < ExponentCap) exponent = exponent * 10 + (text[j] - '0');
    if (j > i + 1 && IsDigit(text[j - 1])) scale += negativeExponent ? -exponent : exponent;
  }

  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return 0;
  // More than ten integer digits: at least 10^10, far beyond 32 bits.
  if (scale > 10) return negative ? static_cast<int32_t>(Int32Min) : static_cast<int32_t>(Int32Max);

  int64_t whole = 0;
  for (int64_t k = 0; k < scale; ++k)
    whole = whole * 10 + (k < static_cast<int64_t>(digits.size()) ? digits[k] - '0' : 0);

  // Round from the exact fraction: below, at or above one half.
  if (scale >= 0 && scale < static_cast<int64_t>(digits.size())) {
    char first = digits[static_cast<size_t>(scale)];
    bool more = static_cast<size_t>(scale) + 1 < digits.size();  // trailing zeros are gone
    if (first > '5' || (first == '5' && (more || whole % 2 != 0))) ++whole;
  }
  return Clamp(negative ? -whole : whole);
}
