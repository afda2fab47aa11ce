// The main window's timers, ticked by the program's event loop (also inside
// the loops of the menu and the message boxes), and the clock services.
#include <time.h>

#include <chrono>
#include <thread>

#include "platform/timer.h"
#include "platform/web/host.h"

void TimerStart(uint32_t id, uint32_t periodMs) { webhost::ArmTimer(id, periodMs); }

void TimerStop(uint32_t id) { webhost::DisarmTimer(id); }

double TimeOfDaySeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const long milliseconds = now.tv_nsec / 1000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
}

void SleepMilliseconds(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
