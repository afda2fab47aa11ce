// The operating system's file calls, shared by the platform layers of one
// operating system (posix/ for Linux, win32/ for Windows). Each platform's
// files.cpp builds the seam of platform/files.h on these. Error numbers are
// those of platform/files.h.
#pragma once

#include <string>

#include "platform/files.h"

bool OsFileExists(const std::string& path);
int OsFileReadAll(const std::string& path, Bytes& contents);
int OsFileWriteAll(const std::string& path, const Bytes& contents);
int OsFileDelete(const std::string& path);
int OsFileReplace(const std::string& from, const std::string& to);

// Folder of the running program file, with its trailing separator, however long.
std::string OsProgramFolder();

// True when a file can be created in `folder` (which ends with a separator).
bool OsFolderWritable(const std::string& folder);

// Makes the folder and its parents; true when it exists afterwards.
bool OsMakeFolders(const std::string& folder);
