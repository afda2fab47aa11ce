// The event handler of the main window. Every host hands its events to it as
// window messages (platform/messages.h): the Windows program its real messages,
// the Linux program translated ones, the tests direct calls.
#pragma once

#include <cstdint>

#include "platform/window.h"

// In a namespace of its own because the Windows headers already use the global
// name DLGPROC for the pointer type of such handlers.
namespace shell {

// Always returns 0: no event is consumed, the platform's default processing
// runs after every response.
intptr_t DLGPROC(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace shell
