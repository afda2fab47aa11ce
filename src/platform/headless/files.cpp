// Headless files: the operating system's real files, with failures a test can
// inject, and a settings folder the test chooses.
#include "platform/headless/recorder.h"
#include "platform/os_files.h"

namespace headless {
namespace {

// A failure injected into a kind of call: how many calls to let through
// first (-1: none is to fail), and the error number the failing one answers.
struct Injected {
  int after = -1;
  int error = 0;

  // The error number this call answers instead of doing its work, or 0.
  int Take() {
    if (after < 0) return 0;
    if (after-- > 0) return 0;
    return error;
  }
};

struct FileRecord {
  std::string settingsFolder;
  Injected write;
  Injected read;
};

FileRecord files;

}  // namespace

void ResetFiles() { files = FileRecord{}; }

void SetSettingsFolder(const std::string& folder) { files.settingsFolder = folder; }

void FailFileWrite(int afterWrites, int errorNumber) { files.write = {afterWrites, errorNumber}; }

void FailFileRead(int afterReads, int errorNumber) { files.read = {afterReads, errorNumber}; }

}  // namespace headless

bool FileExists(const std::string& path) { return OsFileExists(path); }

int FileReadAll(const std::string& path, Bytes& contents) {
  if (int error = headless::files.read.Take()) return error;
  return OsFileReadAll(path, contents);
}

int FileWriteAll(const std::string& path, const Bytes& contents) {
  if (int error = headless::files.write.Take()) return error;
  return OsFileWriteAll(path, contents);
}

int FileDelete(const std::string& path) { return OsFileDelete(path); }

int FileReplace(const std::string& from, const std::string& to) { return OsFileReplace(from, to); }

std::string SettingsFolder() { return headless::files.settingsFolder; }
