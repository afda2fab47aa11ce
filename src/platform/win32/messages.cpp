// The window message numbers and flags the program writes for every platform
// (platform/messages.h) must be the SDK's own: each is taken here before
// <windows.h> turns its name into the SDK's macro, then compared with it.
#include "platform/messages.h"

#include <cstdint>

// clang-format off
#define VENNIX_SDK_NAMES(X) \
  X(WM_DESTROY) \
  X(WM_SIZE) \
  X(WM_HELP) \
  X(WM_CONTEXTMENU) \
  X(WM_INITDIALOG) \
  X(WM_COMMAND) \
  X(WM_TIMER) \
  X(WM_MOUSEMOVE) \
  X(WM_LBUTTONDOWN) \
  X(WM_LBUTTONUP) \
  X(WM_USER) \
  X(WM_KEYDOWN) \
  X(VK_TAB) \
  X(VK_RETURN) \
  X(VK_ESCAPE) \
  X(VK_SPACE) \
  X(VK_LEFT) \
  X(VK_UP) \
  X(VK_RIGHT) \
  X(VK_DOWN) \
  X(MK_LBUTTON) \
  X(SIZE_RESTORED) \
  X(MFS_CHECKED) \
  X(FVIRTKEY) \
  X(FSHIFT) \
  X(FCONTROL) \
  X(FALT) \
  X(IDOK) \
  X(IDCANCEL)
// clang-format on

namespace program {
#define VENNIX_TAKE(name) constexpr int64_t name##_ = name;
VENNIX_SDK_NAMES(VENNIX_TAKE)
#undef VENNIX_TAKE
}  // namespace program

#include <windows.h>

#define VENNIX_COMPARE(name) \
  static_assert(program::name##_ == static_cast<int64_t>(name), #name " differs from the SDK's");
VENNIX_SDK_NAMES(VENNIX_COMPARE)
#undef VENNIX_COMPARE
#undef VENNIX_SDK_NAMES
