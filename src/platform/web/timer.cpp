// The main window's timers, ticked by the program's event loop (also inside
// the loops of the menu and the message boxes); the clock services are the
// POSIX ones, posix/timer_clock.cpp.
#include "platform/timer.h"
#include "platform/web/host.h"

void TimerStart(uint32_t id, uint32_t periodMs) { webhost::ArmTimer(id, periodMs); }

void TimerStop(uint32_t id) { webhost::DisarmTimer(id); }
