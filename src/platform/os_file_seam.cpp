// The file seam of the real programs: the operating system's file calls as
// they are. (The headless platform has its own, with injected failures.) Each
// program adds where its settings live.
#include "platform/files.h"
#include "platform/os_files.h"

bool FileExists(const std::string& path) { return OsFileExists(path); }

int FileReadAll(const std::string& path, Bytes& contents) { return OsFileReadAll(path, contents); }

int FileWriteAll(const std::string& path, const Bytes& contents) {
  return OsFileWriteAll(path, contents);
}

int FileDelete(const std::string& path) { return OsFileDelete(path); }

int FileReplace(const std::string& from, const std::string& to) { return OsFileReplace(from, to); }
