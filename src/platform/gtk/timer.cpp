// The main window's timers on the GLib main loop (the clock services are the
// POSIX ones, posix/timer_clock.cpp).
// Ticks arrive on the user-interface thread, also inside the nested loops of
// the popup menu and the message boxes. Like WM_TIMER on Windows, a tick
// waits until input and painting are done: a tick that takes longer than the
// period (a huge board) must not make the next one due at once, ahead of
// everything else, and so leave the window without an answer.
#include <map>
#include <mutex>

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
  // The next tick is due a period after this one began, however long it
  // took: ticks never pile up.
  timers[id] =
      g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, periodMs, Tick, GUINT_TO_POINTER(id), nullptr);
}

void TimerStop(uint32_t id) {
  std::lock_guard<std::mutex> guard(timersLock);
  if (auto running = timers.find(id); running != timers.end()) {
    g_source_remove(running->second);
    timers.erase(running);
  }
}

namespace gtkhost {

void TimersStopAll() {
  std::lock_guard<std::mutex> guard(timersLock);
  for (const auto& [id, source] : timers) g_source_remove(source);
  timers.clear();
}

}  // namespace gtkhost
