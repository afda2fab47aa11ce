// The text format of profile (INI) files, read and written the way the
// Windows profile functions treat them, on every system.
//
// A file is kept as its lines, so that a rewrite keeps everything it does not
// change: comments, blank lines, other sections, the case and the blanks a
// person typed. Section and key names match without regard to case, and only
// the first section of a name counts; blanks and tabs around names and values
// do not count; a value wrapped in one pair of quotes is read without them.
// Files are written with CRLF line ends, in the encoding they were read in
// (UTF-16 with its mark, or 8-bit text).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

struct ProfileText {
  std::vector<std::string> lines;  // without their line ends, UTF-8
  bool utf8Mark = false;           // the file began with the UTF-8 mark
  bool utf16 = false;              // the file was UTF-16 (little-endian, with its mark)
};

ProfileText ProfileParse(const Bytes& bytes);
Bytes ProfileBytes(const ProfileText& text);

// The value of `key` in `section`, or nothing when the file has no such key. A
// key that is present with nothing after "=" gives an empty value.
std::optional<std::string> ProfileGet(const ProfileText& text, std::string_view section,
                                      std::string_view key);

// Gives `key` in `section` the value, changing the key's line in place when it
// exists, else adding it at the end of the section, else adding the section.
void ProfileSet(ProfileText& text, std::string_view section, std::string_view key,
                std::string_view value);

// Reads a whole file. A failure leaves `text` empty and answers its error
// number: ErrorFileNotFound for a missing file, ErrorOutOfMemory for one too
// big to hold.
int ProfileLoad(const std::string& path, ProfileText& text);

// Writes the whole file to a temporary file beside it and renames that into
// place, so a failed write leaves the old file as it was. Answers the error
// number of the first call that failed, or 0.
int ProfileStore(const std::string& path, const ProfileText& text);
