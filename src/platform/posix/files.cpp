// The file seam on POSIX systems, with errno mapped to the program's error
// numbers. The Linux program compiles this file in beside its own files.cpp,
// which adds only where its settings live. (The web page keeps its files in
// the browser's storage, through a files.cpp of its own.)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/error_numbers.h"
#include "platform/files.h"

namespace {

int ErrorNumber(int error) {
  switch (error) {
    case ENOMEM: return ErrorOutOfMemory;
    case ENOENT: return ErrorFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return ErrorPermissionDenied;
    case ENOTDIR: return ErrorPathNotFound;
    default: return ErrorPathFileAccess;
  }
}

constexpr int NotARegularFile = ErrorPathFileAccess;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// ENOENT names no culprit: it is a missing file when its folder exists and a
// missing path otherwise, as the two are told apart on Windows.
int MissingNumber(const std::string& path) {
  if (path.rfind('/') == std::string::npos) return ErrorFileNotFound;
  struct stat info;
  return stat(FolderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ErrorFileNotFound
                                                                           : ErrorPathNotFound;
}

int OpenErrorNumber(int error, const std::string& path) {
  return error == ENOENT ? MissingNumber(path) : ErrorNumber(error);
}

// Closed when it goes out of scope.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int descriptor) : fd(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

// Opens without waiting (a pipe without a writer, or a device, would hold
// the game for ever) and keeps the descriptor only for a regular file. The
// answer is the error number, or 0.
int OpenRegular(const std::string& path, int flags, FileDescriptor& file) {
  file.fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (file.fd < 0) return errno == ENXIO ? NotARegularFile : OpenErrorNumber(errno, path);
  struct stat info;
  if (fstat(file.fd, &info) != 0) return ErrorNumber(errno);
  if (S_ISDIR(info.st_mode)) return ErrorPermissionDenied;
  if (!S_ISREG(info.st_mode)) return NotARegularFile;
  return 0;
}

// A new or a removed name is durable only once its folder is. A folder that
// cannot be synced (some file systems refuse) is as durable as it can be made.
void SyncFolder(const std::string& folder) {
  FileDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor.fd >= 0) fsync(descriptor.fd);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int FileReadAll(const std::string& path, Bytes& contents, size_t maxBytes) {
  FileDescriptor file(-1);
  if (int error = OpenRegular(path, O_RDONLY, file)) return error;
  struct stat info;
  if (fstat(file.fd, &info) != 0) return ErrorNumber(errno);
  // A huge (or sparse) file is never read past what the caller can take.
  const size_t wanted = maxBytes + 1;
  contents.clear();
  contents.reserve(std::min(static_cast<size_t>(info.st_size), wanted));
  uint8_t buffer[65536];
  while (contents.size() < wanted) {
    ssize_t n = read(file.fd, buffer, std::min(sizeof buffer, wanted - contents.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber(errno);
    }
    if (n == 0) break;
    contents.insert(contents.end(), buffer, buffer + n);
  }
  return 0;
}

int FileWriteAll(const std::string& path, const Bytes& contents) {
  FileDescriptor file(-1);
  // With O_CREAT only a missing folder gives ENOENT.
  if (int error = OpenRegular(path, O_WRONLY | O_CREAT, file))
    return error == ErrorFileNotFound ? ErrorPathNotFound : error;
  if (ftruncate(file.fd, 0) != 0) return ErrorNumber(errno);
  size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = write(file.fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber(errno);
    }
    if (n == 0) return ErrorDiskFull;  // nothing more fits
    done += static_cast<size_t>(n);
  }
  // A full disk can show only when the data reaches it.
  if (fsync(file.fd) != 0 && errno != EINVAL) return ErrorNumber(errno);
  int fd = file.fd;
  file.fd = -1;
  if (close(fd) != 0) return ErrorNumber(errno);
  return 0;
}

int FileDelete(const std::string& path) {
  if (unlink(path.c_str()) != 0) return errno == ENOENT ? 0 : ErrorNumber(errno);
  SyncFolder(FolderOf(path));
  return 0;
}

int FileWriteTarget(const std::string& path, std::string& target) {
  target = path;
  // As many links as the system itself follows before it gives up (ELOOP).
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::string link(static_cast<size_t>(std::max<off_t>(info.st_size, 255)) + 1, '\0');
    ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) break;
    link.resize(static_cast<size_t>(n));
    // A relative link leads from the folder it lies in.
    const size_t slash = target.rfind('/');
    target = link.front() == '/' || slash == std::string::npos ? link
                                                               : target.substr(0, slash + 1) + link;
  }
  target = path;
  return ErrorPathFileAccess;
}

int FileReplaceRefusal(const std::string& to) {
  // rename() pays no heed to the target's permissions: a file the player has
  // made read-only is kept as it is, as on Windows. (Root may write any
  // file, so for root read-only means no write permission bit at all.)
  struct stat target;
  if (stat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
      ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
       faccessat(AT_FDCWD, to.c_str(), W_OK, AT_EACCESS) != 0))
    return ErrorPermissionDenied;
  return 0;
}

int FileReplace(const std::string& from, const std::string& to) {
  if (int error = FileReplaceRefusal(to)) return error;
  if (rename(from.c_str(), to.c_str()) != 0) return OpenErrorNumber(errno, from);
  SyncFolder(FolderOf(to));
  return 0;
}
