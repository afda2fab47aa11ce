// The clipboard and the address of the web page. The page holds the text of
// the player's last paste (a browser hands it over only with the paste
// itself) and the program takes it from there; a copy goes to the page,
// which puts a link to the puzzle on the clipboard or into the share sheet.
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/clipboard.h"
#include "platform/web/host.h"

void ClipboardSetText(const std::string& text) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.copyCode(UTF8ToString($0));
        _free($0);
      },
      webhost::PageString(text));
}

std::optional<std::string> ClipboardGetText() {
  // The page's answer is a copy in memory of the program's, freed here.
  auto* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
    const t = VennixPage.takePasted();
    if (t == null) return 0;
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    if (p) stringToUTF8(t, p, n);
    return p;
  }));
  if (text == nullptr) return std::nullopt;
  std::string copy(text);
  std::free(text);
  return copy;
}

void PuzzleAddressSet(const std::string& code) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.puzzleShown(UTF8ToString($0));
        _free($0);
      },
      webhost::PageString(code));
}

std::string webhost::AddressCode() {
  auto* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
    const t = VennixPage.addressCode();
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    if (p) stringToUTF8(t, p, n);
    return p;
  }));
  if (text == nullptr) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}
