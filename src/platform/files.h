// Whole-file access in binary form and the place of the settings file.
//
// Every failing call answers with the program's error number for it, one of
// platform/error_numbers.h (0 means success). Paths are UTF-8. Only regular
// files are read, written or replaced, and no call waits on what is behind a
// name (a pipe, a device): such a name answers ErrorPathFileAccess.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// True when `path` names an existing regular file (a folder does not count).
bool FileExists(const std::string& path);

// Reads the file, but never more than `maxBytes` + 1 bytes of it: a longer
// file shows as `contents` longer than `maxBytes`, without the rest of it
// ever being read.
int FileReadAll(const std::string& path, Bytes& contents,
                size_t maxBytes = std::numeric_limits<size_t>::max() - 1);

// Creates or replaces the file with exactly these bytes, and makes them
// durable before answering.
int FileWriteAll(const std::string& path, const Bytes& contents);

// Deletes a file; a missing file is not an error. On POSIX the removal is
// made durable (its folder synced) before answering.
int FileDelete(const std::string& path);

// Renames `from` to `to` in one step, replacing `to` when it exists, and
// makes the new name durable before answering. A read-only `to` is left as
// it is (ErrorPermissionDenied).
int FileReplace(const std::string& from, const std::string& to);

// Where a whole-file write of `path` lands, so that a rewrite by a temporary
// file and FileReplace keeps a symbolic link as it is and replaces the file
// it leads to, as a write through the link would: the end of the chain of
// links `path` starts (a file that need not exist yet), or `path` itself when
// it is no link. Answers 0, or the error number for a chain that leads
// nowhere a file can be (a loop); `target` is then `path`.
int FileWriteTarget(const std::string& path, std::string& target);

// The error number FileReplace would refuse the target `to` with, or 0 when
// it may be replaced (a missing `to` may). Asked before a step that must not
// stop half-way.
int FileReplaceRefusal(const std::string& to);

// Folder of the settings file, with its trailing separator: the folder of the
// program file on Windows; on Linux that folder when it is writable, else the
// user's configuration folder.
std::string SettingsFolder();
