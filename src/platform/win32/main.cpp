// The Windows program entry: COM, the main window, the drawing defaults, the
// modal run, and what must end before the process does.
#include <windows.h>
// Left out of <windows.h> by WIN32_LEAN_AND_MEAN.
#include <objbase.h>

#include <string>

#include "core/solve.h"
#include "platform/messages.h"
#include "platform/win32/host.h"
#include "platform/win32/text.h"
#include "shell/puzzles.h"
#include "shell/start.h"

namespace {

// The command line's first word, without quotes: "vennix.exe CODE" starts
// with the puzzle of that code.
std::string FirstArgument(const wchar_t* line) {
  std::wstring text = line != nullptr ? line : L"";
  size_t from = text.find_first_not_of(L" \t");
  if (from == std::wstring::npos) return {};
  size_t to = 0;
  if (text[from] == L'"') {
    ++from;
    to = text.find(L'"', from);
  } else {
    to = text.find_first_of(L" \t", from);
  }
  return Utf8FromWide(text.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  shell::SetStartCode(FirstArgument(commandLine));
  HRESULT com = CoInitialize(nullptr);
  SetInterfaceThread();
  HWND window = CreateMainWindow(instance);
  if (window == nullptr) {
    if (SUCCEEDED(com)) CoUninitialize();
    return 1;
  }
  // The modal run's first resize sizes the surface. SmallTextFont and
  // LargeTextFont are ready-made objects; the raster makes their platform
  // fonts when DLGPROC first selects one.
  shell::PrepareBoardSurface();

  RunMainWindow(window);

  AcceleratorsDestroy();
  EndSolve();
  AwaitSolveEnd();
  VoiceDestroy();
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
