// Whole-file access in binary form and the places of the program's files.
//
// Every failing call answers with the program's error number for it, one of
// platform/error_numbers.h (0 means success). Paths are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// True when `path` names an existing file (a folder does not count).
bool FileExists(const std::string& path);

// Reads the whole file.
int FileReadAll(const std::string& path, Bytes& contents);

// Creates or replaces the file with exactly these bytes.
int FileWriteAll(const std::string& path, const Bytes& contents);

// Deletes a file; a missing file is not an error.
int FileDelete(const std::string& path);

// Renames `from` to `to`, replacing `to` when it exists, in one step.
int FileReplace(const std::string& from, const std::string& to);

// Folder of the settings file, with its trailing separator: the folder of the
// program file on Windows; on Linux that folder when it is writable, else the
// user's configuration folder.
std::string SettingsFolder();
