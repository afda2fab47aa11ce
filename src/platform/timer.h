// The periodic timer of the main window and the time services.
#pragma once

#include <cstdint>

// Starts (or re-arms, restarting its period) the timer `id` on MainWindow; each
// period delivers WM_TIMER to DLGPROC on the user-interface thread.
void TimerStart(uint32_t id, uint32_t periodMs);

// Stops the timer `id`; nothing happens when it is not running.
void TimerStop(uint32_t id);

// Local time of day in seconds since midnight, with millisecond resolution.
// Caller: the seeding of the random generator.
double TimeOfDaySeconds();

// The local date as the number YYYYMMDD (20261225 for 25 December 2026).
// Caller: the daily puzzle.
int32_t LocalDate();

// Waits the given number of milliseconds on the calling thread. Callers: the
// solve workers. The headless platform advances a fake clock instead.
void SleepMilliseconds(uint32_t ms);
