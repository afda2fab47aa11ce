// The event handler of the main window. (Placeholder until the handler lands:
// it answers every event with 0 and does nothing.)
#include "shell/events.h"

namespace shell {

intptr_t DLGPROC(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

}  // namespace shell
