// The game's settings-file reader and writer held against the Windows profile
// functions themselves: every file, hand-made or generated, is read through
// GetPrivateProfileStringW and through the game's reader, and changed once by
// the game's writer and once by WritePrivateProfileStringW; both results must
// then read the same through GetPrivateProfileStringW.
//
// The generated files come from a seeded generator; the seed is printed, and
// VENNIX_PROFILE_SEED gives it back to replay a failure.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/texts.h"
#include "store/profile_file.h"

namespace {

const char* const SettingKeys[] = {
    "Left",        "Top",          "Width",        "Height",        "R",         "CircleCount",
    "LineCount",   "ShowCNumbers", "ShowLNumbers", "ShowCrossList", "ShowPause", "ShowStats",
    "HideCircles", "SmallFont",    "ShowTime",     "MaxLoopCount",  "AutoSave",  "Celebrate",
    "RecordEasy",  "RecordMedium", "RecordHard",   "QuickSolve"};

// What is looked up in every file: the game's keys, and a key of another
// section to show that the rest of the file reads as it did.
struct Probe {
  std::string section;
  std::string key;
};

std::vector<Probe> Probes() {
  std::vector<Probe> probes;
  for (const char* key : SettingKeys) probes.push_back({"All", key});
  probes.push_back({"B", "R"});
  probes.push_back({"B", "X"});
  return probes;
}

// A value buffer as the game's own: 260 characters, the zero included.
constexpr DWORD BufferChars = 260;
const wchar_t* const Missing = L"\x01<missing>\x02";

std::wstring Ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::optional<std::wstring> Real(const std::wstring& path, const Probe& p) {
  wchar_t buffer[BufferChars] = {};
  GetPrivateProfileStringW(Ascii(p.section).c_str(), Ascii(p.key).c_str(), Missing, buffer,
                           BufferChars, path.c_str());
  if (std::wstring(buffer) == Missing) return std::nullopt;
  return std::wstring(buffer);
}

// The game's value as the profile functions would hand it over: decoded
// from the file's encoding and cut to the buffer.
std::optional<std::wstring> Game(const ProfileText& file, const Probe& p) {
  std::optional<std::string> value = ProfileGet(file, p.section, p.key);
  if (!value) return std::nullopt;
  UINT codePage = file.utf16 || file.utf8Mark ? CP_UTF8 : CP_ACP;
  int n =
      MultiByteToWideChar(codePage, 0, value->data(), static_cast<int>(value->size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, value->data(), static_cast<int>(value->size()), wide.data(), n);
  if (wide.size() >= BufferChars) wide.resize(BufferChars - 1);
  return wide;
}

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  BOOL ok = bytes.empty() ||
            WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  ASSERT_TRUE(ok && written == bytes.size());
}

std::string Escaped(const Bytes& bytes) {
  std::string out;
  for (uint8_t b : bytes) {
    char hex[8];
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out.push_back(static_cast<char>(b));
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

std::string Shown(const std::optional<std::wstring>& value) {
  if (!value) return "(missing)";
  std::string out;
  for (wchar_t c : *value) {
    char hex[12];
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

struct Change {
  std::string key;
  std::string value;
};

class ProfileFunctions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"vennix-profile-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\";
  }
  static void TearDownTestSuite() { RemoveDirectoryW(folder.substr(0, folder.size() - 1).c_str()); }

  // Every file gets names of its own: the profile functions keep files they
  // have read, and a name used again could be answered from that copy.
  std::wstring NewPath(const wchar_t* kind) {
    return folder + kind + std::to_wstring(++made_) + L".ini";
  }

  // Reads the file through both readers, then makes the changes once with
  // the game's writer and once with the profile functions. Through the
  // profile functions, the game's file must then read each changed key as
  // their own file does and every other probe as the file did before, and the
  // game must read its own file as they do. Answers whether all of it held.
  //
  // Their own rewrite can change what they read elsewhere in the file (it
  // drops the header of a section without a name, whose keys then join the
  // section before, and writes a value only up to a zero, so blanks before the
  // zero are lost): the game keeps those lines as they were, and such probes
  // are only counted.
  bool ReadAndWriteTheSame(const Bytes& bytes, const std::vector<Change>& changes,
                           const std::string& what) {
    ProfileText file = ProfileParse(bytes);
    std::wstring before = NewPath(L"before"), ours = NewPath(L"ours"), theirs = NewPath(L"theirs");
    WriteBytes(before, bytes);
    bool same = true;
    auto fail = [&](const Probe& p) -> ::testing::Message {
      same = false;
      return ::testing::Message() << what << ": [" << p.section << "] " << p.key << " ";
    };
    for (const Probe& p : Probes()) {
      std::optional<std::wstring> real = Real(before, p), game = Game(file, p);
      if (real != game)
        ADD_FAILURE() << fail(p) << "reads " << Shown(real) << " through the profile functions but "
                      << Shown(game) << " in the game\nfile: " << Escaped(bytes);
    }

    for (const Change& c : changes) ProfileSet(file, "All", c.key, c.value);
    Bytes written = ProfileBytes(file);
    ProfileText again = ProfileParse(written);
    WriteBytes(ours, written);
    WriteBytes(theirs, bytes);
    for (const Change& c : changes)
      WritePrivateProfileStringW(L"All", Ascii(c.key).c_str(), Ascii(c.value).c_str(),
                                 theirs.c_str());
    for (const Probe& p : Probes()) {
      bool changed = false;
      for (const Change& c : changes) changed |= p.section == "All" && p.key == c.key;
      std::optional<std::wstring> game = Real(ours, p), real = Real(theirs, p);
      std::optional<std::wstring> expected = changed ? real : Real(before, p);
      if (!changed && real != expected) ++rewrittenByThem;
      if (game != expected)
        ADD_FAILURE() << fail(p) << "reads " << Shown(game) << " from the game's file but "
                      << Shown(expected)
                      << (changed ? " from the profile functions' one" : " before")
                      << "\nbefore: " << Escaped(bytes) << "\nthe game wrote: " << Escaped(written);
      if (Game(again, p) != game)
        ADD_FAILURE() << fail(p) << "reads " << Shown(game)
                      << " from the game's file through the profile functions but "
                      << Shown(Game(again, p))
                      << " in the game\nthe game wrote: " << Escaped(written);
    }
    DeleteFileW(before.c_str());
    DeleteFileW(ours.c_str());
    DeleteFileW(theirs.c_str());
    return same;
  }

  static int rewrittenByThem;
  static std::wstring folder;
  int made_ = 0;
};
std::wstring ProfileFunctions::folder;
int ProfileFunctions::rewrittenByThem = 0;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Utf16(const std::wstring& text, bool bigEndian, bool mark = true) {
  Bytes bytes;
  for (wchar_t u : (mark ? L"\uFEFF" : L"") + text) {
    uint8_t high = static_cast<uint8_t>(u >> 8), low = static_cast<uint8_t>(u & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

const std::vector<Change> SaveAtExit = [] {
  std::vector<Change> all;
  int32_t n = -3;
  for (const char* key : SettingKeys) all.push_back({key, NumberText(n++ * 7)});
  return all;
}();

TEST_F(ProfileFunctions, HandMadeFilesReadAndWriteTheSame) {
  const std::wstring wide = L"; \u00e9t\u00e9\r\n[All]\r\nR=8\r\n[B]\r\nX=1\r\n";
  const std::vector<Bytes> files = {
      Of(""),
      Of("[All]\r\nR=8\r\n"),
      Of("[All]\rR=8\r[B]\rX=1\r"),
      Of("[All]\nR=8\n[B]\nR=2\n"),
      Of("[All]\n\rR=8\n\r[B]\n\rX=3"),
      Utf16(wide, true),
      Utf16(wide, false),
      Utf16(wide, false, false),
      Of("\xEF\xBB\xBF[All]\r\nR=8\xC3\xA9\r\n"),
      Of("\xFE\xFF[All]\r\nR=8\r\n"),
      Of("[All\r\nR=8"),
      Of("[All]]\r\nR=8"),
      Of("[All]x]\r\nR=8\r\n[B]\r\nX=1"),
      Of("[All]\r\nR\r\nR=8\r\n"),
      Of("[All]\r\nR \r\nTop=1\r\nTop=2\r\n"),
      Of("[All]\r\nR=\f8\r\n\vTop\v=\v9\v\r\n\x1ALeft=\x1A-3\x1A\r\n"),
      Of("[All]\r\nR= \" 8 \"\r\nTop='4'\r\nLeft=\"5\r\n"),
      Of(std::string("[All]\r\nR=8\0"
                     "9\r\nTop\0x=4\r\n\0Left=3\r\n",
                     30)),
      Of(std::string("[All\0]\r\nR=8\r\n[B\0x]\r\nX=1", 25)),
      Of("[All]\r\n[Foo\r\nR=8\r\n[B]\r\n[All]\r\nTop=3\r\n"),
      Of("R=1\r\n[All]\r\nR=8\r\n[all]\r\nTop=3"),
      Of("[All]\r\nR=" + std::string(300, '9') + "\r\nTop=\"" + std::string(300, '7') + "\""),
      Of("[All]\r\nR=8\xA0\x80\r\nTop=\xA0"
         "5\r\n"),
  };
  for (size_t i = 0; i < files.size(); ++i) {
    std::string what = "hand-made file " + std::to_string(i);
    ReadAndWriteTheSame(files[i], SaveAtExit, what);
    ReadAndWriteTheSame(files[i], {{"R", " 20"}, {"Top", "-8"}}, what);
  }
}

// --- generated files ---

class Generator {
 public:
  explicit Generator(uint64_t seed) : random_(seed) {}

  Bytes File() {
    std::vector<std::wstring> lines;
    int count = Below(12);
    for (int i = 0; i < count; ++i) lines.push_back(Line());
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
      text += lines[i];
      if (i + 1 < lines.size() || Below(4) != 0)
        text += Pick({L"\r\n", L"\r\n", L"\r", L"\n", L"\n\r"});
    }
    switch (Below(8)) {
      case 0: return Utf16(text, false);
      case 1: return Utf16(text, true);
      case 2: return Below(4) == 0 ? Utf16(text, false, false) : Narrow(text);
      case 3: {
        Bytes bytes = Utf8(text);
        // Now and then a byte that breaks a sequence or stands alone.
        while (Below(2) == 0)
          bytes.insert(bytes.begin() + Below(static_cast<int>(bytes.size()) + 1),
                       static_cast<uint8_t>(0x80 + Below(0x80)));
        bytes.insert(bytes.begin(), {0xEF, 0xBB, 0xBF});
        return bytes;
      }
      default: return Narrow(text);
    }
  }

  std::vector<Change> Changes() {
    std::vector<Change> changes;
    if (Below(8) == 0) {
      for (const char* key : SettingKeys) changes.push_back({key, Number()});
      return changes;
    }
    int count = 1 + Below(3);
    for (int i = 0; i < count; ++i)
      changes.push_back({Pick({"R", "Top", "Left", "ShowTime", "QuickSolve"}), Number()});
    return changes;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  template <typename T>
  T Pick(std::initializer_list<T> items) {
    return items.begin()[Below(static_cast<int>(items.size()))];
  }

  std::string Number() {
    int32_t n = static_cast<int32_t>(random_());
    return NumberText(Below(2) == 0 ? n % 1000 : n);
  }

  std::wstring Blanks() {
    std::wstring out;
    while (Below(3) == 0) out += Pick({L" ", L"\t", L"\v", L"\f", L"\x1A"});
    return out;
  }

  std::wstring Junk() {
    std::wstring out;
    int n = Below(10);
    for (int i = 0; i < n; ++i)
      out += Pick<std::wstring>({L"[",      L"]",      L"=",          L";",
                                 L"\"",     L"'",      L" ",          L"\t",
                                 L"\v",     L"\f",     L"\x1A",       std::wstring(1, L'\0'),
                                 L"R",      L"All",    L"8",          L"\x01",
                                 L"\u00e9", L"\u00a0", L"\U0001F600", L"Top"});
    return out;
  }

  std::wstring Name() {
    return Pick<std::wstring>({L"All", L"all", L"ALL", L"B", L"Other", L"All]", L"Al", L"",
                               std::wstring(L"All\0x", 5), L"A]ll", L"\u00c0ll"});
  }

  std::wstring Key() {
    return Pick<std::wstring>({L"R", L"r", L"R", L"Top", L"Left", L"X", L"ShowTime", L"QUICKSOLVE",
                               std::wstring(L"R\0x", 3), L";R", L"#R", L"R R", L"", L"Rx", L"Top"});
  }

  std::wstring Value() {
    switch (Below(4)) {
      case 0: return Junk();
      case 1:
        return Pick<std::wstring>({L"\"", L"'"}) + Value() + Pick<std::wstring>({L"\"", L"'", L""});
      case 2:
        return Pick<std::wstring>({L"8", L"-12", L"&H1F", L"1e3", L"12.5", L"", L"abc", L"8 ;c",
                                   L"=8",
                                   std::wstring(L"8\0"
                                                L"9",
                                                3),
                                   std::wstring(300, L'9'),
                                   L"\u00a0"
                                   L"5"});
      default: return std::to_wstring(Below(2000) - 1000);
    }
  }

  std::wstring Line() {
    switch (Below(10)) {
      case 0:
      case 1:
        return Blanks() + L"[" + Blanks() + Name() + Blanks() +
               Pick<std::wstring>({L"]", L"]", L"]", L"", L"]]", L"] ]"}) +
               Pick<std::wstring>({L"", L"", L" ", L"x", L" ; c", L"=5"});
      case 2:
        // A comment, with a surrogate left without its partner now and then.
        return Blanks() + L";" + Junk() + (Below(4) == 0 ? L"\xD800" : L"") + Junk();
      case 3: return Blanks();
      case 4: return Junk();
      default:
        return Blanks() + Key() + Blanks() + (Below(7) == 0 ? L"" : L"=") + Blanks() + Value() +
               Blanks();
    }
  }

  // 8-bit text: characters below 256 as their byte, others as "?".
  static Bytes Narrow(const std::wstring& text) {
    Bytes bytes;
    for (wchar_t c : text) bytes.push_back(c < 0x100 ? static_cast<uint8_t>(c) : '?');
    return bytes;
  }

  static Bytes Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    Bytes bytes(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<char*>(bytes.data()), n, nullptr, nullptr);
    return bytes;
  }

  std::mt19937_64 random_;
};

uint64_t Seed() {
  if (const char* given = std::getenv("VENNIX_PROFILE_SEED"))
    return std::strtoull(given, nullptr, 0);
  return std::random_device{}() ^ (static_cast<uint64_t>(GetTickCount64()) << 32);
}

TEST_F(ProfileFunctions, GeneratedFilesReadAndWriteTheSame) {
  const uint64_t seed = Seed();
  std::printf("profile comparison seed %llu (VENNIX_PROFILE_SEED=%llu replays it)\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  Generator generator(seed);
  int failures = 0;
  for (int i = 0; i < 3000 && failures < 5; ++i) {
    Bytes file = generator.File();
    std::vector<Change> changes = generator.Changes();
    std::string what = "seed " + std::to_string(seed) + ", file " + std::to_string(i);
    if (!ReadAndWriteTheSame(file, changes, what)) ++failures;
  }
  std::printf("%d values read otherwise after the profile functions' own rewrite\n",
              rewrittenByThem);
}

}  // namespace
