// File calls on Windows, through the wide-character API so that any path
// works, with Win32 errors mapped to the program's error numbers.
#include <windows.h>

#include <string>

#include "platform/error_numbers.h"
#include "platform/os_files.h"
#include "platform/win32/text.h"

namespace {

int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ErrorOutOfMemory;
    case ERROR_FILE_NOT_FOUND: return ErrorFileNotFound;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ErrorDiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ErrorPermissionDenied;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ErrorPathNotFound;
    default: return ErrorPathFileAccess;
  }
}

// Handle closed when it goes out of scope.
struct FileHandle {
  HANDLE handle;
  explicit FileHandle(HANDLE h) : handle(h) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  bool valid() const { return handle != INVALID_HANDLE_VALUE; }
};

}  // namespace

bool OsFileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int OsFileReadAll(const std::string& path, Bytes& contents) {
  FileHandle file(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return ErrorNumber(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.handle, &size)) return ErrorNumber(GetLastError());
  if (size.QuadPart > 0x7FFFFFFF) return ErrorPathFileAccess;
  contents.assign(static_cast<size_t>(size.QuadPart), 0);
  DWORD done = 0;
  while (done < contents.size()) {
    DWORD n = 0;
    if (!ReadFile(file.handle, contents.data() + done, static_cast<DWORD>(contents.size() - done),
                  &n, nullptr))
      return ErrorNumber(GetLastError());
    if (n == 0) break;
    done += n;
  }
  contents.resize(done);
  return 0;
}

int OsFileWriteAll(const std::string& path, const Bytes& contents) {
  FileHandle file(CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return ErrorNumber(GetLastError());
  size_t done = 0;
  while (done < contents.size()) {
    DWORD n = 0;
    if (!WriteFile(file.handle, contents.data() + done, static_cast<DWORD>(contents.size() - done),
                   &n, nullptr))
      return ErrorNumber(GetLastError());
    if (n == 0) return ErrorDiskFull;  // nothing more fits
    done += n;
  }
  if (!FlushFileBuffers(file.handle)) return ErrorNumber(GetLastError());
  return 0;
}

int OsFileDelete(const std::string& path) {
  if (!DeleteFileW(LongPath(path).c_str())) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return ErrorNumber(error);
  }
  return 0;
}

int OsFileReplace(const std::string& from, const std::string& to) {
  if (!MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ErrorNumber(GetLastError());
  return 0;
}

std::string OsProgramFolder() {
  // GetModuleFileNameW cuts the path at the buffer's end: grow until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".\\";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::string utf8 = Utf8FromWide(path);
  return utf8.substr(0, utf8.find_last_of("\\/") + 1);
}

bool OsFolderWritable(const std::string& folder) {
  std::string probe = folder + "vennix-write-probe.tmp";
  FileHandle file(CreateFileW(LongPath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return file.valid();
}

bool OsMakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '\\' || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (part.size() == 2 && part[1] == ':') continue;  // a drive letter
      CreateDirectoryW(LongPath(part).c_str(), nullptr);
    }
  }
  DWORD attributes = GetFileAttributesW(LongPath(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
