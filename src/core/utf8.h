// UTF-16 text to UTF-8, for the voice and for settings files kept in UTF-16.
#pragma once

#include <string>
#include <string_view>

// A pair of surrogates becomes its one code point; a surrogate without its
// partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
