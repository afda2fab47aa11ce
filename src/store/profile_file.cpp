// Profile (INI) files as lines: parsing, looking a key up, changing or adding
// it, and writing the whole file safely.
#include "store/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/utf8.h"
#include "platform/error_numbers.h"

namespace {

// What the profile functions pass over around names and values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names and values are handed on as zero-terminated text, so a zero
// character ends them; it is looked for after the blanks are trimmed.
std::string_view CutAtZero(std::string_view s) { return s.substr(0, s.find('\0')); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The name of a section header line ("[name]", up to the last "]"), or
// nothing for other lines. "[name" alone is no header.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return CutAtZero(Trim(line.substr(1, close - 1)));
}

struct KeyLine {
  std::string_view key;
  std::optional<size_t> valueStart;  // index of the first character after "=", if any
};

// The key of a line that is not a section header: "key=value", or "key"
// alone, which names the key but gives it no value. Comments have none.
std::optional<KeyLine> KeyOf(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return KeyLine{CutAtZero(trimmed), std::nullopt};
  return KeyLine{CutAtZero(Trim(line.substr(0, equals))), equals + 1};
}

struct Found {
  size_t line;
  std::optional<size_t> valueStart;
};

std::optional<Found> FindKey(const ProfileText& text, std::string_view section,
                             std::string_view key) {
  // Only the first section of the name counts; a later one of the same name
  // is not looked at.
  bool inSection = false;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& line = text.lines[i];
    if (std::optional<std::string_view> name = SectionName(line)) {
      if (inSection) return std::nullopt;
      inSection = SameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    std::optional<KeyLine> k = KeyOf(line);
    if (k && SameName(k->key, key)) return Found{i, k->valueStart};
  }
  return std::nullopt;
}

// --- UTF-16 files ---

constexpr uint32_t Replacement = 0xFFFD;

// The code units after the mark; an odd last byte is no unit.
std::u16string Utf16Units(const Bytes& bytes, bool bigEndian) {
  std::u16string units;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1]
                                                    : bytes[i] | (bytes[i + 1] << 8)));
  return units;
}

void AppendUtf16(Bytes& out, uint32_t unit, bool bigEndian) {
  uint8_t high = static_cast<uint8_t>(unit >> 8), low = static_cast<uint8_t>(unit & 0xFF);
  out.push_back(bigEndian ? high : low);
  out.push_back(bigEndian ? low : high);
}

// Decodes one UTF-8 sequence at s[i], advancing i; a broken one gives U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b = byte(i++);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 && b < 0xF5   ? 3
              : b >= 0xE0 && b < 0xF0 ? 2
              : b >= 0xC2 && b < 0xE0 ? 1
                                      : -1;
  if (extra < 0) return Replacement;
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return Replacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  static constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return Replacement;
  return cp;
}

void AppendUtf16Text(Bytes& out, std::string_view s, bool bigEndian) {
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = NextCodePoint(s, i);
    if (cp >= 0x10000) {
      AppendUtf16(out, 0xD800 + ((cp - 0x10000) >> 10), bigEndian);
      AppendUtf16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUtf16(out, cp, bigEndian);
    }
  }
}

// The end a line is written with: its own, or CR LF for a new line and for
// a last line that no longer is one.
std::string_view EndOf(const ProfileText& text, size_t i) {
  if (i >= text.ends.size()) return "\r\n";
  if (text.ends[i].empty() && i + 1 < text.lines.size()) return "\r\n";
  return text.ends[i];
}

void InsertLine(ProfileText& text, size_t at, std::string line) {
  text.ends.resize(text.lines.size(), "\r\n");
  text.ends.insert(text.ends.begin() + static_cast<ptrdiff_t>(at), "\r\n");
  text.lines.insert(text.lines.begin() + static_cast<ptrdiff_t>(at), std::move(line));
}

}  // namespace

ProfileText ProfileParse(const Bytes& bytes) {
  ProfileText text;
  std::string all;
  if (bytes.size() >= 2 &&
      ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    text.utf16 = true;
    text.bigEndian = bytes[0] == 0xFE;
    all = Utf8FromUtf16(Utf16Units(bytes, text.bigEndian));
  } else {
    size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
      text.utf8Mark = true;
      start = 3;
    }
    all.assign(bytes.begin() + static_cast<ptrdiff_t>(start), bytes.end());
  }
  size_t begin = 0;
  while (begin < all.size()) {
    size_t end = all.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = all.size();
    size_t endLength = end == all.size() ? 0 : all.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.lines.push_back(all.substr(begin, end - begin));
    text.ends.push_back(all.substr(end, endLength));
    begin = end + endLength;
  }
  return text;
}

Bytes ProfileBytes(const ProfileText& text) {
  Bytes out;
  if (text.utf16) {
    AppendUtf16(out, 0xFEFF, text.bigEndian);
    for (size_t i = 0; i < text.lines.size(); ++i) {
      AppendUtf16Text(out, text.lines[i], text.bigEndian);
      AppendUtf16Text(out, EndOf(text, i), text.bigEndian);
    }
    return out;
  }
  if (text.utf8Mark) out = {0xEF, 0xBB, 0xBF};
  for (size_t i = 0; i < text.lines.size(); ++i) {
    std::string_view end = EndOf(text, i);
    out.insert(out.end(), text.lines[i].begin(), text.lines[i].end());
    out.insert(out.end(), end.begin(), end.end());
  }
  return out;
}

std::optional<std::string> ProfileGet(const ProfileText& text, std::string_view section,
                                      std::string_view key) {
  std::optional<Found> found = FindKey(text, section, key);
  // The first line of the key decides, even when it has no value.
  if (!found || !found->valueStart) return std::nullopt;
  std::string_view value =
      CutAtZero(Trim(std::string_view(text.lines[found->line]).substr(*found->valueStart)));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void ProfileSet(ProfileText& text, std::string_view section, std::string_view key,
                std::string_view value) {
  if (std::optional<Found> found = FindKey(text, section, key)) {
    // Keep the key as it was typed, blanks and case included; a key line
    // without "=" gets one.
    std::string& line = text.lines[found->line];
    if (found->valueStart)
      line.replace(*found->valueStart, std::string::npos, value);
    else
      line.append("=").append(value);
    return;
  }
  std::string entry = std::string(key) + "=" + std::string(value);
  // The first section of that name takes the new key after its last
  // non-blank line, so blank lines before the next section stay there.
  for (size_t i = 0; i < text.lines.size(); ++i) {
    std::optional<std::string_view> name = SectionName(text.lines[i]);
    if (!name || !SameName(*name, section)) continue;
    size_t last = i;
    for (size_t k = i + 1; k < text.lines.size() && !SectionName(text.lines[k]); ++k)
      if (!Trim(text.lines[k]).empty()) last = k;
    InsertLine(text, last + 1, std::move(entry));
    return;
  }
  if (!text.lines.empty() && !Trim(text.lines.back()).empty())
    InsertLine(text, text.lines.size(), "");
  InsertLine(text, text.lines.size(), "[" + std::string(section) + "]");
  InsertLine(text, text.lines.size(), std::move(entry));
}

int ProfileLoad(const std::string& path, ProfileText& text) {
  text = ProfileText{};
  try {
    Bytes bytes;
    if (int error = FileReadAll(path, bytes)) return error;
    text = ProfileParse(bytes);
  } catch (const std::bad_alloc&) {
    text = ProfileText{};
    return ErrorOutOfMemory;
  }
  return 0;
}

int ProfileStore(const std::string& path, const ProfileText& text) {
  // A file reached through a symbolic link is rewritten where it lies, and
  // the link stays.
  std::string target;
  if (int error = FileWriteTarget(path, target)) return error;
  std::string temporary = target + ".tmp";
  int error = FileWriteAll(temporary, ProfileBytes(text));
  if (error == 0) error = FileReplace(temporary, target);
  if (error != 0) FileDelete(temporary);
  return error;
}
