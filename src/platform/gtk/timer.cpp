// The main window's timers on the GLib main loop, and the clock services.
// Ticks arrive on the user-interface thread, also inside the nested loops of
// the popup menu and the message boxes.
#include <time.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/gtk/host.h"
#include "platform/messages.h"
#include "platform/timer.h"

namespace {

std::mutex timersLock;
std::map<uint32_t, guint> timers;  // timer id -> GLib source; guarded by timersLock

gboolean Tick(gpointer data) {
  gtkhost::Deliver(WM_TIMER, GPOINTER_TO_UINT(data), 0);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void TimerStart(uint32_t id, uint32_t periodMs) {
  std::lock_guard<std::mutex> guard(timersLock);
  // Re-arming replaces the running timer, so its period starts again.
  if (auto running = timers.find(id); running != timers.end()) g_source_remove(running->second);
  timers[id] = g_timeout_add(periodMs, Tick, GUINT_TO_POINTER(id));
}

void TimerStop(uint32_t id) {
  std::lock_guard<std::mutex> guard(timersLock);
  if (auto running = timers.find(id); running != timers.end()) {
    g_source_remove(running->second);
    timers.erase(running);
  }
}

double TimeOfDaySeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const long milliseconds = now.tv_nsec / 1000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
}

void SleepMilliseconds(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace gtkhost {

void TimersStopAll() {
  std::lock_guard<std::mutex> guard(timersLock);
  for (const auto& [id, source] : timers) g_source_remove(source);
  timers.clear();
}

}  // namespace gtkhost
