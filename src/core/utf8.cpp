/*
 * Turns UTF-16 or 8-bit text into UTF-8. Both conversions feed code points to one encoder, which
 * checks nothing, so surrogates must be replaced before they reach it. The validator decides
 * whether 8-bit text is kept unchanged or re-encoded byte by byte.
 */
#include "core/utf8.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

void AppendUtf8(std::string& out, char32_t cp) {
  auto put = [&](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // The increment consumes the low half too: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[++i] - 0xDC00u));
    } else {
      AppendUtf8(out, IsHighSurrogate(u) || IsLowSurrogate(u) ? Replacement : u);
    }
  }
  return out;
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t cp;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead >> 5) == 0x6) {
      length = 2, cp = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
      length = 3, cp = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
      length = 4, cp = lead & 0x07;
    } else {
      return false;
    }
    // Keeps the loop below from reading past the end when the last sequence is cut short.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, 2 to 4; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < Smallest[length] || cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp))
      return false;
    i += length;
  }
  return true;
}

std::string Utf8OrLatin1(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  // One malformed sequence sends the whole text through here, valid multi-byte sequences included;
  // a lone E9 becomes C3 A9.
  for (unsigned char c : text) AppendUtf8(out, c);
  return out;
}
