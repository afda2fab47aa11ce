// The text format of profile (INI) files, read and written the way the
// Windows profile functions treat them, on every system.
//
// A file is kept as its lines, each with its own line end, so that a rewrite
// keeps everything it does not change byte for byte: comments, blank lines,
// other sections, the case and the blanks a person typed. Lines end at CR LF,
// at a lone CR or at a lone LF. A section header is a line that begins with
// "[" and has a "]" after it; its name runs to the last "]". A key line is any
// other line but a comment (";"); its name runs to the first "=", and a key
// line without "=" has no value. Names match without regard to ASCII case;
// only the first section of a name and the first line of a key in it count.
// Blanks, tabs, vertical tabs, form feeds and Ctrl-Z around names and values
// do not count; a name or a value ends at a zero character; a value wrapped
// in one pair of quotes is read without them. Files are written in the
// encoding they were read in: UTF-16 little- or big-endian with its mark,
// 8-bit text with or without the UTF-8 mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

struct ProfileText {
  // The lines without their line ends: the file's own bytes for 8-bit text,
  // UTF-8 for UTF-16 files (where a surrogate without its partner becomes
  // U+FFFD, the one change a rewrite makes to a line it does not touch).
  std::vector<std::string> lines;
  // The line end each line had: "\r\n", "\r", "\n", or "" for a last line
  // without one. A line with no entry here, or with "" before another line,
  // is written with "\r\n".
  std::vector<std::string> ends;
  bool utf8Mark = false;   // the file began with the UTF-8 mark
  bool utf16 = false;      // the file was UTF-16 with its mark
  bool bigEndian = false;  // ... in big-endian byte order
};

ProfileText ProfileParse(const Bytes& bytes);
Bytes ProfileBytes(const ProfileText& text);

// The value of `key` in `section`, or nothing when the profile functions
// would give the default: no such key, or its first line has no "=". A key
// that is present with nothing after "=" gives an empty value.
std::optional<std::string> ProfileGet(const ProfileText& text, std::string_view section,
                                      std::string_view key);

// Gives `key` in `section` the value, changing the key's first line in place
// when it exists, else adding it at the end of the section, else adding the
// section at the end of the file.
void ProfileSet(ProfileText& text, std::string_view section, std::string_view key,
                std::string_view value);

// Reads a whole file. A failure leaves `text` empty and answers its error
// number: ErrorFileNotFound for a missing file, ErrorOutOfMemory for one too
// big to hold.
int ProfileLoad(const std::string& path, ProfileText& text);

// Writes the whole file to a temporary file beside it and renames that into
// place, so a failed write leaves the old file as it was. A symbolic link is
// kept: the file it leads to is the one rewritten. Answers the error
// number of the first call that failed, or 0.
int ProfileStore(const std::string& path, const ProfileText& text);
