// The program's files in the browser's storage (localStorage of the page's
// origin), one entry per path, the bytes kept one per character. Every call
// is one step of the page's thread, so a replace is whole or not at all even
// when the page is closed meanwhile. Storage that is full answers 61 (disk
// full), storage the browser refuses answers 70 (permission denied).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/files.h"

bool FileExists(const std::string& path) {
  return MAIN_THREAD_EM_ASM_INT({ return VennixPage.fileExists(UTF8ToString($0)) ? 1 : 0; },
                                path.c_str()) != 0;
}

int FileReadAll(const std::string& path, Bytes& contents, size_t maxBytes) {
  // The page hands over a copy in memory it allocates; the size comes with
  // it. (The storage holds a few megabytes at most: only what is kept is cut.)
  int32_t size = 0;
  void* data = nullptr;
  const int error = MAIN_THREAD_EM_ASM_INT(
      { return VennixPage.fileRead(HEAPU8, HEAP32, UTF8ToString($0), $1, $2); }, path.c_str(),
      &data, &size);
  if (error != 0) return error;
  const auto* bytes = static_cast<const uint8_t*>(data);
  contents.assign(bytes, bytes + std::min(static_cast<size_t>(size), maxBytes + 1));
  std::free(data);
  return 0;
}

int FileWriteAll(const std::string& path, const Bytes& contents) {
  return MAIN_THREAD_EM_ASM_INT({ return VennixPage.fileWrite(HEAPU8, UTF8ToString($0), $1, $2); },
                                path.c_str(), contents.data(),
                                static_cast<int32_t>(contents.size()));
}

int FileDelete(const std::string& path) {
  return MAIN_THREAD_EM_ASM_INT({ return VennixPage.fileDelete(UTF8ToString($0)); }, path.c_str());
}

// The page answers 53 (file not found) itself for a missing `from`.
int FileReplace(const std::string& from, const std::string& to) {
  return MAIN_THREAD_EM_ASM_INT(
      { return VennixPage.fileReplace(UTF8ToString($0), UTF8ToString($1)); }, from.c_str(),
      to.c_str());
}

// The storage has no links.
int FileWriteTarget(const std::string& path, std::string& target) {
  target = path;
  return 0;
}

// The storage has no read-only entries.
int FileReplaceRefusal(const std::string&) { return 0; }

// The settings file sits at the top of the page's storage.
std::string SettingsFolder() { return ""; }
