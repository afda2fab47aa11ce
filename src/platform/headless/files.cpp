// Headless files: the operating system's real files, with failures a test can
// inject, and a settings folder the test chooses.
#include "platform/headless/recorder.h"
#include "platform/os_files.h"

namespace headless {
namespace {

struct FileRecord {
  std::string settingsFolder;
  int failAfter = -1;  // writes to let through before the injected failure
  int failError = 0;
};

FileRecord files;

}  // namespace

void ResetFiles() { files = FileRecord{}; }

void SetSettingsFolder(const std::string& folder) { files.settingsFolder = folder; }

void FailFileWrite(int afterWrites, int errorNumber) {
  files.failAfter = afterWrites;
  files.failError = errorNumber;
}

}  // namespace headless

bool FileExists(const std::string& path) { return OsFileExists(path); }

int FileReadAll(const std::string& path, Bytes& contents) { return OsFileReadAll(path, contents); }

int FileWriteAll(const std::string& path, const Bytes& contents) {
  headless::FileRecord& f = headless::files;
  if (f.failAfter == 0) {
    f.failAfter = -1;
    return f.failError;
  }
  if (f.failAfter > 0) f.failAfter--;
  return OsFileWriteAll(path, contents);
}

int FileDelete(const std::string& path) { return OsFileDelete(path); }

int FileReplace(const std::string& from, const std::string& to) { return OsFileReplace(from, to); }

std::string SettingsFolder() { return headless::files.settingsFolder; }
