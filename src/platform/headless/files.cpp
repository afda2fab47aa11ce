// Headless files: real files on the disk through the standard library, the
// same on every system the tests run on, with the failures a test injects
// and the settings folder it chooses. The error numbers follow what is at
// the path, as the real programs' do; the real calls have tests of their own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/error_numbers.h"
#include "platform/files.h"
#include "platform/headless/recorder.h"

namespace {

namespace fs = std::filesystem;

// Going through u8string makes the bytes read as UTF-8 on every system, whatever its native narrow
// encoding.
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A bare name such as "a.txt" has no parent and lies in the current folder, which counts as
// existing.
bool FolderExists(const fs::path& path) {
  std::error_code ignored;
  return path.parent_path().empty() || fs::is_directory(path.parent_path(), ignored);
}

// The error number for a name that is no regular file, or 0 when it is one.
int NotRegular(const fs::path& path) {
  std::error_code ignored;
  // The status follows symbolic links, so a link to a missing file counts as not found.
  switch (fs::status(path, ignored).type()) {
    case fs::file_type::regular: return 0;
    case fs::file_type::not_found:
      return FolderExists(path) ? ErrorFileNotFound : ErrorPathNotFound;
    case fs::file_type::directory: return ErrorPermissionDenied;
    default: return ErrorPathFileAccess;
  }
}

// Looks at the owner's write bit alone; a missing file or a folder is not read-only here.
bool ReadOnly(const fs::path& path) {
  std::error_code ignored;
  fs::file_status status = fs::status(path, ignored);
  return fs::is_regular_file(status) &&
         (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(PathOf(path), ignored);
}

int FileReadAll(const std::string& path, Bytes& contents, size_t maxBytes) {
  // An injected failure comes before the disk is touched. On this and the other early returns,
  // contents keeps what it had.
  if (int error = headless::TakeFileReadFailure()) return error;
  fs::path p = PathOf(path);
  if (int error = NotRegular(p)) return error;
  std::ifstream in(p, std::ios::binary);
  if (!in) return ErrorPermissionDenied;
  contents.clear();
  char buffer[65536];
  // Reads at most one byte past maxBytes, so the caller can tell a file that is too long from one
  // that just fits: with a limit of 10, a 25-byte file gives 11 bytes and still returns 0.
  while (contents.size() <= maxBytes && in) {
    in.read(buffer, static_cast<std::streamsize>(
                        std::min<size_t>(sizeof buffer, maxBytes + 1 - contents.size())));
    // The last read is usually short; only gcount bytes of the buffer are new.
    contents.insert(contents.end(), buffer, buffer + in.gcount());
  }
  headless::NoteFileRead(contents.size());
  // Reaching the end sets the fail bit as well, so only bad() tells a real read error.
  return in.bad() ? ErrorPathFileAccess : 0;
}

int FileWriteAll(const std::string& path, const Bytes& contents) {
  headless::TakeFileChange();
  if (int error = headless::TakeFileWriteFailure()) return error;
  fs::path p = PathOf(path);
  // A missing file is fine, since opening creates it; a missing folder is not.
  if (int error = NotRegular(p); error != 0 && error != ErrorFileNotFound) return error;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) return ErrorPermissionDenied;
  out.write(reinterpret_cast<const char*>(contents.data()),
            static_cast<std::streamsize>(contents.size()));
  // Closing writes out what is still buffered, so the stream is checked only afterwards.
  out.close();
  return out ? 0 : ErrorDiskFull;
}

int FileDelete(const std::string& path) {
  headless::TakeFileChange();
  std::error_code error;
  // Removing a name that does not exist is no error, so it returns 0.
  fs::remove(PathOf(path), error);
  return error ? ErrorPermissionDenied : 0;
}

int FileReplace(const std::string& from, const std::string& to) {
  headless::TakeFileChange();
  fs::path source = PathOf(from), target = PathOf(to);
  if (int error = NotRegular(source)) return error;
  // A rename can replace a read-only file where only the folder's rights count, so the target is
  // checked first.
  if (int error = FileReplaceRefusal(to)) return error;
  std::error_code ignored;
  if (fs::is_directory(target, ignored)) return ErrorPermissionDenied;
  std::error_code error;
  fs::rename(source, target, error);
  return error ? ErrorPathFileAccess : 0;
}

int FileWriteTarget(const std::string& path, std::string& target) {
  target = path;
  fs::path p = PathOf(path);
  // The hop limit ends a circle of links, which then fails with target equal to path.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    // A name that does not exist is no link either, so a dangling link gives the missing file it
    // points to.
    if (!fs::is_symlink(p, error)) {
      std::u8string name = p.u8string();
      target.assign(name.begin(), name.end());
      return 0;
    }
    fs::path link = fs::read_symlink(p, error);
    if (error) break;
    // A relative link counts from its own folder: "d/a" pointing to "b" gives "d/b".
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  target = path;
  return ErrorPathFileAccess;
}

int FileReplaceRefusal(const std::string& to) {
  return ReadOnly(PathOf(to)) ? ErrorPermissionDenied : 0;
}

std::string SettingsFolder() { return headless::ChosenSettingsFolder(); }
