// What a test sets for the headless files: failures to inject and the
// settings folder. Apart from files.cpp, so that a test of the real file
// calls can link the rest of the headless platform with them.
#include <algorithm>
#include <cstddef>
#include <mutex>

#include "platform/headless/recorder.h"

namespace headless {
namespace {

// A failure injected into a kind of call: how many calls to let through
// first (-1: none is to fail), and the error number the failing one answers.
struct Injected {
  int after = -1;
  int error = 0;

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
  Injected change;
  size_t largestRead = 0;
};

std::mutex lock;
FileRecord files;  // guarded by lock

}  // namespace

void ResetFiles() {
  std::lock_guard<std::mutex> guard(lock);
  files = FileRecord{};
}

void SetSettingsFolder(const std::string& folder) {
  std::lock_guard<std::mutex> guard(lock);
  files.settingsFolder = folder;
}

void FailFileWrite(int afterWrites, int errorNumber) {
  std::lock_guard<std::mutex> guard(lock);
  files.write = {afterWrites, errorNumber};
}

void FailFileRead(int afterReads, int errorNumber) {
  std::lock_guard<std::mutex> guard(lock);
  files.read = {afterReads, errorNumber};
}

void CutFileChanges(int afterChanges) {
  std::lock_guard<std::mutex> guard(lock);
  files.change = {afterChanges, 1};
}

void TakeFileChange() {
  bool cut = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    cut = files.change.Take() != 0;
  }
  if (cut) throw Cut{};
}

int TakeFileReadFailure() {
  std::lock_guard<std::mutex> guard(lock);
  return files.read.Take();
}

int TakeFileWriteFailure() {
  std::lock_guard<std::mutex> guard(lock);
  return files.write.Take();
}

void NoteFileRead(size_t bytes) {
  std::lock_guard<std::mutex> guard(lock);
  files.largestRead = std::max(files.largestRead, bytes);
}

size_t LargestFileRead() {
  std::lock_guard<std::mutex> guard(lock);
  return files.largestRead;
}

std::string ChosenSettingsFolder() {
  std::lock_guard<std::mutex> guard(lock);
  return files.settingsFolder;
}

}  // namespace headless
