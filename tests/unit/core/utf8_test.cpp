// UTF-16 text to UTF-8: every length of sequence, surrogate pairs, and the
// surrogates without a partner that a hand-edited settings file may hold.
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
