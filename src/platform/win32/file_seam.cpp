// The file seam of the Windows program: the operating system's file calls, and
// the settings beside the program file.
#include "platform/files.h"
#include "platform/os_files.h"

bool FileExists(const std::string& path) { return OsFileExists(path); }

int FileReadAll(const std::string& path, Bytes& contents) { return OsFileReadAll(path, contents); }

int FileWriteAll(const std::string& path, const Bytes& contents) {
  return OsFileWriteAll(path, contents);
}

int FileDelete(const std::string& path) { return OsFileDelete(path); }

int FileReplace(const std::string& from, const std::string& to) { return OsFileReplace(from, to); }

std::string SettingsFolder() { return OsProgramFolder(); }
