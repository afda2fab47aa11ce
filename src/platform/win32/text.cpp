// UTF-8 and UTF-16 conversions for the Windows API, and paths of any length.
#include "platform/win32/text.h"

#include <windows.h>

#include <string>

#include "core/utf8.h"

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

std::wstring LongPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  // Short paths, and paths already in the extended form, go as they are. The
  // margin leaves room for the 8.3 name a new folder must still take.
  if (wide.size() < MAX_PATH - 12 || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  // The extended form takes neither relative parts, "." and "..", nor
  // forward slashes: the full path has none of them.
  std::wstring full(wide.size() + MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return wide;
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);  // the size asked for, its terminating zero included
  }
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}
