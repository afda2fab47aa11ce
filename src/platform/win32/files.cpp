// The file seam on Windows, through the wide-character API so that any path
// works, with Win32 errors mapped to the program's error numbers; and where
// the program keeps its settings.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/error_numbers.h"
#include "platform/files.h"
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

constexpr int NotARegularFile = ErrorPathFileAccess;

// Opens a name only when it is a file on a disk: a pipe or a device answers
// NotARegularFile. The answer is the error number, or 0.
int OpenRegular(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                FileHandle& file) {
  file.handle = CreateFileW(LongPath(path).c_str(), access, share, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!file.valid()) return ErrorNumber(GetLastError());
  if (GetFileType(file.handle) != FILE_TYPE_DISK) return NotARegularFile;
  return 0;
}

// Folder of the running program file, with its trailing separator, however long.
std::string ProgramFolder() {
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

}  // namespace

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int FileReadAll(const std::string& path, Bytes& contents, size_t maxBytes) {
  FileHandle file(INVALID_HANDLE_VALUE);
  if (int error = OpenRegular(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, file))
    return error;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.handle, &size)) return ErrorNumber(GetLastError());
  // A huge (or sparse) file is never read past what the caller can take.
  const uint64_t wanted =
      std::min<uint64_t>(static_cast<uint64_t>(size.QuadPart), static_cast<uint64_t>(maxBytes) + 1);
  if (wanted > 0x7FFFFFFF) return ErrorPathFileAccess;
  contents.assign(static_cast<size_t>(wanted), 0);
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

int FileWriteAll(const std::string& path, const Bytes& contents) {
  FileHandle file(INVALID_HANDLE_VALUE);
  if (int error = OpenRegular(path, GENERIC_WRITE, 0, OPEN_ALWAYS, file)) return error;
  if (!SetEndOfFile(file.handle)) return ErrorNumber(GetLastError());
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

int FileDelete(const std::string& path) {
  if (!DeleteFileW(LongPath(path).c_str())) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return ErrorNumber(error);
  }
  return 0;
}

int FileWriteTarget(const std::string& path, std::string& target) {
  target = path;
  // The file a handle opened through the name reaches, with every symbolic
  // link on the way followed (Wine follows the links of the Unix file
  // system here too); a name that opens nothing is written as it is.
  FileHandle file(CreateFileW(LongPath(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return 0;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetFinalPathNameByHandleW(file.handle, final.data(), static_cast<DWORD>(final.size()),
                                        VOLUME_NAME_DOS);
    if (n == 0) return 0;
    if (n < final.size()) {
      final.resize(n);
      break;
    }
    final.resize(n);  // the size asked for, its terminating zero included
  }
  // The same file by its own name needs nothing else: only a file reached
  // through a link is written by another name.
  std::wstring full = LongPath(path);
  if (full.rfind(L"\\\\?\\", 0) != 0) {
    std::wstring buffer(full.size() + MAX_PATH, L'\0');
    DWORD n =
        GetFullPathNameW(full.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0 || n >= buffer.size()) return 0;
    buffer.resize(n);
    full =
        (buffer.rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + buffer.substr(2) : L"\\\\?\\" + buffer);
  }
  if (CompareStringOrdinal(full.c_str(), -1, final.c_str(), -1, TRUE) != CSTR_EQUAL)
    target = Utf8FromWide(final);
  return 0;
}

int FileReplaceRefusal(const std::string& to) {
  // A read-only file is kept as it is.
  DWORD attributes = GetFileAttributesW(LongPath(to).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return ErrorPermissionDenied;
  return 0;
}

int FileReplace(const std::string& from, const std::string& to) {
  if (int error = FileReplaceRefusal(to)) return error;
  if (!MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ErrorNumber(GetLastError());
  return 0;
}

// Beside the program file.
std::string SettingsFolder() { return ProgramFolder(); }
