// The profile-file text format: looking keys up, changing and adding them,
// and writing the lines back in the file's own encoding.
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
      {"All", "Width", std::nullopt},  // a line without "=" is no key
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
            "; mine\r\n"
            "[all]\r\n"
            "  r = 20\r\n"
            "; kept\r\n"
            "Left= 9\r\n"
            "\r\n"
            "[More]\r\n"
            "x=1\r\n"
            "\r\n"
            "[Other]\r\n"
            "Top= 5\r\n");
  EXPECT_EQ(ProfileGet(file, "All", "R"), "20");
}

TEST(ProfileFile, AnEmptyFileGetsTheSection) {
  ProfileText file = Parse("");
  ProfileSet(file, "All", "R", " 20");
  EXPECT_EQ(Text(file), "[All]\r\nR= 20\r\n");
}

TEST(ProfileFile, KeepsTheEncodingOfTheFile) {
  // A UTF-8 mark stays in front.
  ProfileText marked = Parse("\xEF\xBB\xBF[All]\nR=8\n");
  EXPECT_EQ(ProfileGet(marked, "All", "R"), "8");
  EXPECT_EQ(Text(marked), "\xEF\xBB\xBF[All]\r\nR=8\r\n");

  // UTF-16 with its mark, as some editors save "Unicode" text, with a
  // character beyond the basic plane in a comment.
  const std::u16string wide = u"; \u00e9t\u00e9 \U0001F600\r\n[All]\r\nR=8\r\n";
  Bytes bytes{0xFF, 0xFE};
  for (char16_t u : wide) {
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  ProfileText unicode = ProfileParse(bytes);
  EXPECT_TRUE(unicode.utf16);
  EXPECT_EQ(unicode.lines.at(0), "; \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(ProfileGet(unicode, "All", "R"), "8");
  EXPECT_EQ(ProfileBytes(unicode), bytes);
}

}  // namespace
