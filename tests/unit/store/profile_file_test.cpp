// The profile-file text format: looking keys up as the Windows profile
// functions do, changing and adding them, and writing the lines back in the
// file's own encoding and line ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/profile_file.h"

namespace {

ProfileText Parse(const std::string& text) { return ProfileParse(Bytes(text.begin(), text.end())); }

std::string Text(const ProfileText& profile) {
  Bytes bytes = ProfileBytes(profile);
  return std::string(bytes.begin(), bytes.end());
}

Bytes Utf16(const std::u16string& text, bool bigEndian) {
  Bytes bytes;
  for (char16_t u : u"\uFEFF" + text) {
    uint8_t high = static_cast<uint8_t>(u >> 8), low = static_cast<uint8_t>(u & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

TEST(ProfileFile, LooksKeysUpAsTheWindowsProfileFunctionsDo) {
  ProfileText file = Parse(
      "Stray=1\r\n"
      "[Other]\r\n"
      "R=99\r\n"
      "[ all ]\r\n"
      "  r  =  8  \r\n"
      ";Top=5\r\n"
      "Width\r\n"
      "Height=\r\n"
      "Left = \"-8\"\r\n"
      "Quoted='12'\r\n"
      "Half=\"3\r\n"
      "LINECOUNT=20\n"
      "linecount=30\r\n"
      "Spaced Key\t=\t4\r\n"
      "[All]\r\n"
      "Late=6\r\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"All", "R", "8"},
      {"ALL", "r", "8"},
      {"Other", "R", "99"},
      {"All", "Top", std::nullopt},    // a comment is no key
      {"All", "Width", std::nullopt},  // a key without "=" has no value
      {"All", "Height", ""},           // present and empty
      {"All", "Left", "-8"},
      {"All", "Quoted", "12"},
      {"All", "Half", "\"3"},  // one quote alone stays
      {"All", "LineCount", "20"},
      {"All", "Spaced Key", "4"},
      {"All", "Late", std::nullopt},  // only the first section of a name counts
      {"All", "Stray", std::nullopt},
      {"None", "R", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileGet(file, c.section, c.key), c.expected) << c.section << " " << c.key;
}

// Small files on which an earlier reader and the profile functions parted:
// what the profile functions read for R in All, tried under Wine.
TEST(ProfileFile, ReadsEachKindOfLineAsTheProfileFunctionsDo) {
  struct Case {
    std::string file;
    std::optional<std::string> r;
  };
  const Case cases[] = {
      // Line ends: CR LF, a lone CR, a lone LF, LF CR.
      {"[All]\rR=8\r", "8"},
      {"[Other]\rR=9\r[All]\rR=8\r", "8"},
      {"[All]\n\rR=8\n\r", "8"},
      {"[All]\r\r\nR=8", "8"},
      // A header runs from "[" to the last "]"; "[All" is none.
      {"[All\r\nR=8", std::nullopt},
      {"[All]]\r\nR=8", std::nullopt},
      {"[All] ]\r\nR=8", std::nullopt},
      {"[A]ll]\r\nR=8", std::nullopt},
      {"[All]x\r\nR=8", "8"},
      {"[All] ; settings\r\nR=8", "8"},
      {"[All]\r\n[Foo\r\nR=8", "8"},
      {"\v [\fAll\x1A] \t\r\nR=8", "8"},
      // The first line of a key decides, with "=" or without.
      {"[All]\r\nR\r\nR=8", std::nullopt},
      {"[All]\r\nR \r\nR=8", std::nullopt},
      {"[All]\r\nR=\r\nR=8", ""},
      {"[All]\r\nR=8\r\nR=9", "8"},
      {"[All]\r\n;R=9\r\nR=8", "8"},
      {"[All]\r\nR==8", "=8"},
      // Vertical tab, form feed and Ctrl-Z are blanks like space and tab.
      {"[All]\r\nR=\f8", "8"},
      {"[All]\r\n\vR\v=\v8\v", "8"},
      {"[All]\r\n\x1AR=8\x1A", "8"},
      {"[All]\r\nR=\x01"
       "8",
       "\x01"
       "8"},
      // Quotes come off one pair, after blanks and after a zero.
      {"[All]\r\nR= \" 8 \" ", " 8 "},
      {"[All]\r\nR=\"\"8\"\"", "\"8\""},
      {"[All]\r\nR=\"8'", "\"8'"},
      {std::string("[All]\r\nR=\"8\0\"", 13), "\"8"},
      // A zero ends a name or a value where it stands.
      {std::string("[All]\r\nR=8\0"
                   "9",
                   12),
       "8"},
      {std::string("[All]\r\nR\0junk=8", 15), "8"},
      {std::string("[All]\r\nR \0=8", 12), std::nullopt},
      {std::string("[All\0]\r\nR=8", 11), "8"},
      {std::string("[All \0]\r\nR=8", 12), std::nullopt},
      {std::string("\0[All]\r\nR=8", 11), std::nullopt},
      // Names match in ASCII case only.
      {"[aLL]\r\nr=8", "8"},
      {"[All]\r\nR\xC3\xA9=8", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileGet(Parse(c.file), "All", "R"), c.r) << c.file;
}

TEST(ProfileFile, ChangesKeysInPlaceAndAddsNewOnesAtTheEndOfTheirSection) {
  ProfileText file = Parse(
      "; mine\n"
      "[all]\n"
      "  r = 8\n"
      "; kept\n"
      "\n"
      "[More]\n"
      "x=1");
  ProfileSet(file, "All", "R", " 20");
  ProfileSet(file, "All", "Left", "-8");
  ProfileSet(file, "Other", "Top", " 5");
  ProfileSet(file, "ALL", "left", " 9");
  EXPECT_EQ(Text(file),
            "; mine\n"
            "[all]\n"
            "  r = 20\n"
            "; kept\n"
            "Left= 9\r\n"
            "\n"
            "[More]\n"
            "x=1\r\n"
            "\r\n"
            "[Other]\r\n"
            "Top= 5\r\n");
  EXPECT_EQ(ProfileGet(file, "All", "R"), "20");
}

TEST(ProfileFile, WritesWhereTheProfileFunctionsWillReadIt) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "[All]\r\nR= 20\r\n"},
      // A key line without "=" is the one read, so it takes the value.
      {"[All]\r\nR \r\nR=8\r\n", "[All]\r\nR = 20\r\nR=8\r\n"},
      // With lone CRs the next section stays a section of its own.
      {"[All]\rTop=1\r[B]\rX=1\r", "[All]\rTop=1\rR= 20\r\n[B]\rX=1\r"},
      // Neither "[All" nor "[All]]" is the section, so it is added.
      {"[All\r\nR=8", "[All\r\nR=8\r\n\r\n[All]\r\nR= 20\r\n"},
      {"[All]]\r\nR=8\r\n", "[All]]\r\nR=8\r\n\r\n[All]\r\nR= 20\r\n"},
      {"[All]\r\nR=\f8\f\r\n", "[All]\r\nR= 20\r\n"},
  };
  for (const Case& c : cases) {
    ProfileText file = Parse(c.before);
    ProfileSet(file, "All", "R", " 20");
    EXPECT_EQ(Text(file), c.after) << c.before;
    EXPECT_EQ(ProfileGet(Parse(Text(file)), "All", "R"), "20") << c.before;
  }
}

TEST(ProfileFile, KeepsTheEncodingOfTheFile) {
  // A UTF-8 mark stays in front.
  ProfileText marked = Parse("\xEF\xBB\xBF[All]\nR=8\n");
  EXPECT_EQ(ProfileGet(marked, "All", "R"), "8");
  EXPECT_EQ(Text(marked), "\xEF\xBB\xBF[All]\nR=8\n");

  // UTF-16 with its mark in either byte order, as editors save "Unicode"
  // text, with a character beyond the basic plane in a comment: read, and
  // written back as it was.
  const std::u16string wide = u"; \u00e9t\u00e9 \U0001F600!\r\n[All]\r\nR=8\r";
  for (bool bigEndian : {false, true}) {
    Bytes bytes = Utf16(wide, bigEndian);
    ProfileText unicode = ProfileParse(bytes);
    EXPECT_TRUE(unicode.utf16);
    EXPECT_EQ(unicode.bigEndian, bigEndian);
    EXPECT_EQ(unicode.lines.at(0), "; \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80!");
    EXPECT_EQ(ProfileGet(unicode, "All", "R"), "8");
    EXPECT_EQ(ProfileBytes(unicode), bytes);
    ProfileSet(unicode, "All", "Top", " 5");
    EXPECT_EQ(ProfileBytes(unicode), Utf16(wide + u"Top= 5\r\n", bigEndian));
  }
  // Without a mark, UTF-16 is 8-bit text with zeros in it, as to the
  // profile functions.
  const char le[] =
      "[\0A\0l\0l\0]\0\r\0\n\0R\0=\0"
      "8\0";
  EXPECT_EQ(ProfileGet(Parse(std::string(le, sizeof le - 1)), "All", "R"), std::nullopt);
}

}  // namespace
