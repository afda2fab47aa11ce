// Text to UTF-8: UTF-16, for the voice and for settings files kept in UTF-16;
// 8-bit text, for the rasters, whose text engines take only valid UTF-8.
#pragma once

#include <string>
#include <string_view>

// A pair of surrogates becomes its one code point; a surrogate without its
// partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// Whether `text` is well-formed UTF-8: no stray or missing continuation byte,
// no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// `text` as it is when it is UTF-8, otherwise every byte taken as Latin-1.
// The board's own texts are ASCII; this keeps anything else drawable.
std::string Utf8OrLatin1(std::string_view text);
