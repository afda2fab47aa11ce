// The Windows clipboard, as Unicode text.
#include <windows.h>

#include <cstring>

#include "platform/clipboard.h"
#include "platform/win32/host.h"
#include "platform/win32/text.h"

void ClipboardSetText(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  if (!OpenClipboard(MainHwnd())) return;
  EmptyClipboard();
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* at = GlobalLock(memory)) {
      std::memcpy(at, wide.c_str(), bytes);
      GlobalUnlock(memory);
      // The clipboard owns the memory once it took it.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

std::optional<std::string> ClipboardGetText() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(MainHwnd()))
    return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Never past the memory, terminated or not.
      const size_t most = GlobalSize(data) / sizeof(wchar_t);
      size_t length = 0;
      while (length < most && wide[length] != L'\0') ++length;
      text = Utf8FromWide(std::wstring(wide, length));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The desktop program has no address to keep up to date.
void PuzzleAddressSet(const std::string& /*code*/) {}
