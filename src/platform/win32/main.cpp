// The Windows program entry: COM, the main window, the drawing defaults, the
// modal run, and what must end before the process does.
#include <windows.h>
// Left out of <windows.h> by WIN32_LEAN_AND_MEAN.
#include <objbase.h>

#include "core/solve.h"
#include "platform/messages.h"
#include "platform/win32/host.h"
#include "shell/start.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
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
