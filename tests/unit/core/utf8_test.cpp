// Text to UTF-8: from UTF-16, every length of sequence, surrogate pairs, and
// the surrogates without a partner that a hand-edited settings file may hold;
// from 8-bit text, what is and is not UTF-8 already.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

TEST(Utf8FromUtf16, EncodesEveryCodePointAndReplacesLoneSurrogates) {
  const struct {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {"empty", u"", ""},
      {"ASCII with a zero", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {"two bytes, both ends", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
      {"three bytes, both ends", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
      {"just below the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
      {"a pair, lowest", u"\xD800\xDC00", "\xF0\x90\x80\x80"},
      {"a pair, highest", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {"a high one at the end", u"a\xD800", "a\xEF\xBF\xBD"},
      {"a high one before a letter", u"\xD83Dx", "\xEF\xBF\xBDx"},
      {"a low one alone", u"\xDC00y", "\xEF\xBF\xBDy"},
      {"two high ones, then a low one", u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {"low before high", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
  }
}

TEST(Utf8OrLatin1, KeepsUtf8AndTakesAnythingElseAsLatin1) {
  const struct {
    const char* name;
    std::string text;
    bool utf8;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "Nodes:  5", true},
      {"every length", "\xC2\x80\xE0\xA0\x80\xF4\x8F\xBF\xBF", true},
      {"Latin-1 letter", "caf\xE9", false},
      {"cut short at the end", "a\xE2\x82", false},
      {"stray continuation", "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8(c.text), c.utf8);
    const std::string out = Utf8OrLatin1(c.text);
    EXPECT_TRUE(IsUtf8(out));
    if (c.utf8) {
      EXPECT_EQ(out, c.text);
    } else {
      // Each byte stands for itself: ASCII as it is, the rest as two bytes.
      size_t expected = 0;
      for (unsigned char b : c.text) expected += b < 0x80 ? 1 : 2;
      EXPECT_EQ(out.size(), expected);
    }
  }
  EXPECT_EQ(Utf8OrLatin1("caf\xE9"), "caf\xC3\xA9");
}
