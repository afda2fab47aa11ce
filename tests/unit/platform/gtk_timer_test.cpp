// The Linux program's timer on the GLib main loop: a slow tick lets the
// window paint (and so answer) before the next tick runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/host.h"
#include "platform/messages.h"
#include "platform/timer.h"

namespace {

std::string order;  // 't' for a tick, 'p' for a painting

}  // namespace

// Each tick takes three periods, and asks for a painting as a redraw does.
namespace gtkhost {
void Deliver(uint32_t message, uintptr_t, intptr_t) {
  if (message != WM_TIMER) return;
  order += 't';
  g_usleep(30000);
  g_idle_add_full(
      GDK_PRIORITY_REDRAW,
      [](gpointer) -> gboolean {
        order += 'p';
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}
}  // namespace gtkhost

namespace {

TEST(GtkTimer, ASlowTickLetsTheWindowPaintBeforeTheNext) {
  TimerStart(ID_TIMER, 10);
  while (order.size() < 12) g_main_context_iteration(nullptr, TRUE);
  TimerStop(ID_TIMER);
  EXPECT_EQ(order.find("tt"), std::string::npos) << order;
  EXPECT_EQ(order.substr(0, 4), "tptp");
}

}  // namespace
