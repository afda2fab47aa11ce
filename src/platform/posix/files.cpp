// File calls on POSIX systems, with errno mapped to the program's error numbers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/error_numbers.h"
#include "platform/os_files.h"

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

// ENOENT names no culprit: it is a missing file when its folder exists and a
// missing path otherwise, as the two are told apart on Windows.
int MissingNumber(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ErrorFileNotFound;
  struct stat info;
  std::string folder = path.substr(0, slash + 1);
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ErrorFileNotFound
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

}  // namespace

bool OsFileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int OsFileReadAll(const std::string& path, Bytes& contents) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) return OpenErrorNumber(errno, path);
  contents.clear();
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorNumber(errno);
    }
    if (n == 0) break;
    contents.insert(contents.end(), buffer, buffer + n);
  }
  return 0;
}

int OsFileWriteAll(const std::string& path, const Bytes& contents) {
  // With O_CREAT only a missing folder gives ENOENT.
  FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.fd < 0) return errno == ENOENT ? ErrorPathNotFound : ErrorNumber(errno);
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

int OsFileDelete(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return ErrorNumber(errno);
  return 0;
}

int OsFileReplace(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return OpenErrorNumber(errno, from);
  return 0;
}

std::string OsProgramFolder() {
  std::string path(PATH_MAX, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return "./";
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.rfind('/') + 1);
}

bool OsFolderWritable(const std::string& folder) {
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

bool OsMakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
