// The main window's timer, the time of day and sleeping on Windows.
#include <windows.h>

#include "platform/timer.h"
#include "platform/win32/host.h"

void TimerStart(uint32_t id, uint32_t periodMs) { SetTimer(MainHwnd(), id, periodMs, nullptr); }

void TimerStop(uint32_t id) { KillTimer(MainHwnd(), id); }

double TimeOfDaySeconds() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

int32_t LocalDate() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

void SleepMilliseconds(uint32_t ms) { Sleep(ms); }
