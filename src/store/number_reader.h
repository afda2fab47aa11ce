// Reading a number out of a settings value text.
#pragma once

#include <cstdint>
#include <string_view>

// The number at the start of `text` as a signed 32-bit integer.
//
// Leading blanks, tabs and line breaks are skipped. Then either a decimal
// number (optional sign, digits, optional fraction, optional exponent written
// with E, e, D or d) or, after "&", a whole number in another base: "&H"
// hexadecimal, "&B" binary, "&O" or "&Q" octal, and "&" followed directly by a
// digit octal too. Reading stops at the first character that does not fit;
// text that holds no number gives 0.
//
// The value is rounded to the nearest integer, a half to the even neighbour,
// from its exact decimal digits (so "0.50000000000000000001" gives 1). A value
// beyond the signed 32-bit range gives the nearer end of the range.
int32_t ReadNumber(std::string_view text);
