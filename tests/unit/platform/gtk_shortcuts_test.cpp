// The Linux program's shortcut table: which key presses become commands.
// The window is replaced by a recorder of the messages DLGPROC would get.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gtk/host.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace gtkhost {

// Shared by the tests as a global, so a test must clear it before each press it inspects. Deliver
// keeps the message and wParam of a call and drops its third argument.
std::vector<std::pair<uint32_t, uintptr_t>> delivered;

void Deliver(uint32_t message, uintptr_t wParam, intptr_t) {
  delivered.emplace_back(message, wParam);
}
// Runs the work at once, so whatever is posted during a call to TranslateShortcut has been
// recorded by the time the checks after it run.
void Post(std::function<void()> work) { work(); }
GtkWidget* Toplevel() { return nullptr; }
bool OnUiThread() { return true; }

}  // namespace gtkhost

namespace {

// The braces zero every field not set here, so a press differs from the next in its keyval and
// state alone.
GdkEventKey Key(guint keyval, guint state) {
  GdkEventKey key{};
  key.type = GDK_KEY_PRESS;
  key.keyval = keyval;
  key.state = state;
  return key;
}

TEST(GtkShortcuts, TheHeldModifiersAndTheLetterGiveTheCommand) {
  // The game's table: the four of the menu, undo and redo on both keys.
  const Accelerator table[] = {
      {FVIRTKEY | FCONTROL, 78, IDM_NEWGAME},      {FVIRTKEY | FCONTROL, 72, IDM_HIDECIRCLES},
      {FVIRTKEY | FCONTROL, 76, IDM_CROSSLIST},    {FVIRTKEY | FCONTROL, 83, IDM_SOLVE},
      {FVIRTKEY | FCONTROL, 90, IDM_UNDO},         {FVIRTKEY | FCONTROL, 89, IDM_REDO},
      {FVIRTKEY | FSHIFT | FCONTROL, 90, IDM_REDO}};
  // The count must match the table's length. The array outlives all the presses below, so the test
  // does not depend on whether the table is copied.
  AcceleratorsAttach(table, 7);
  struct Case {
    const char* name;
    guint keyval;
    guint state;
    uint16_t command;  // 0: no command
  };
  // Shift is read from the state and not from the case of the letter: Caps Lock turns n into N
  // without making it Shift+Ctrl+N, and with Shift held it turns Z back into z, which must still
  // give redo. The lock bits are ignored, while an extra Shift or Alt refuses the entry.
  const Case cases[] = {
      {"Ctrl+N", GDK_KEY_n, GDK_CONTROL_MASK, IDM_NEWGAME},
      {"Ctrl+H", GDK_KEY_h, GDK_CONTROL_MASK, IDM_HIDECIRCLES},
      {"Ctrl+L", GDK_KEY_l, GDK_CONTROL_MASK, IDM_CROSSLIST},
      {"Ctrl+S", GDK_KEY_s, GDK_CONTROL_MASK, IDM_SOLVE},
      {"Ctrl+N with Caps Lock", GDK_KEY_N, GDK_CONTROL_MASK | GDK_LOCK_MASK, IDM_NEWGAME},
      {"Ctrl+N with Num Lock", GDK_KEY_n, GDK_CONTROL_MASK | GDK_MOD2_MASK, IDM_NEWGAME},
      {"Shift+Ctrl+N", GDK_KEY_N, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 0},
      {"Ctrl+Alt+N", GDK_KEY_n, GDK_CONTROL_MASK | GDK_MOD1_MASK, 0},
      {"N alone", GDK_KEY_n, 0, 0},
      {"Ctrl+X", GDK_KEY_x, GDK_CONTROL_MASK, 0},
      {"Ctrl+Z", GDK_KEY_z, GDK_CONTROL_MASK, IDM_UNDO},
      {"Ctrl+Y", GDK_KEY_y, GDK_CONTROL_MASK, IDM_REDO},
      // GTK gives the upper-case letter while Shift is held.
      {"Ctrl+Shift+Z", GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, IDM_REDO},
      {"Ctrl+Shift+Z with Caps Lock", GDK_KEY_z, GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_LOCK_MASK,
       IDM_REDO},
      {"Ctrl+Shift+Y", GDK_KEY_Y, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 0},
      {"Shift+Z", GDK_KEY_Z, GDK_SHIFT_MASK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gtkhost::delivered.clear();
    const GdkEventKey key = Key(c.keyval, c.state);
    // The return value tells whether the press was taken as a shortcut, so it must agree with what
    // was delivered.
    EXPECT_EQ(gtkhost::TranslateShortcut(&key), c.command != 0);
    if (c.command == 0) {
      EXPECT_TRUE(gtkhost::delivered.empty());
    } else {
      // An assertion and not an expectation, because the lines below index the first element.
      ASSERT_EQ(gtkhost::delivered.size(), 1u);
      EXPECT_EQ(gtkhost::delivered[0].first, WM_COMMAND);
      // Low word the command, high word 1: it came from the shortcut table.
      EXPECT_EQ(gtkhost::delivered[0].second, (uintptr_t{1} << 16) | c.command);
    }
  }
}

// The board's switches are plain letters: the letter alone, and no other
// modifier than a lock.
TEST(GtkShortcuts, APlainLetterEntryTakesTheLetterAlone) {
  const Accelerator table[] = {{FVIRTKEY, 71, IDM_HIGHLIGHT}, {FVIRTKEY, 88, IDM_MARKS}};
  AcceleratorsAttach(table, 2);
  struct Case {
    const char* name;
    guint keyval;
    guint state;
    uint16_t command;  // 0: no command
  };
  // An entry without FCONTROL or FSHIFT demands that those keys are up, so Shift+G does not reach
  // the entry for 71, while X under Caps Lock still finds 88.
  const Case cases[] = {
      {"G", GDK_KEY_g, 0, IDM_HIGHLIGHT},
      {"X with Caps Lock", GDK_KEY_X, GDK_LOCK_MASK, IDM_MARKS},
      {"Shift+G", GDK_KEY_G, GDK_SHIFT_MASK, 0},
      {"Ctrl+G", GDK_KEY_g, GDK_CONTROL_MASK, 0},
      {"Alt+X", GDK_KEY_x, GDK_MOD1_MASK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gtkhost::delivered.clear();
    const GdkEventKey key = Key(c.keyval, c.state);
    EXPECT_EQ(gtkhost::TranslateShortcut(&key), c.command != 0);
    if (c.command != 0) {
      ASSERT_EQ(gtkhost::delivered.size(), 1u);
      EXPECT_EQ(gtkhost::delivered[0].second, (uintptr_t{1} << 16) | c.command);
    }
  }
}

TEST(GtkShortcuts, AttachingReplacesTheTable) {
  const Accelerator first[] = {{FVIRTKEY | FCONTROL, 78, IDM_NEWGAME}};
  const Accelerator second[] = {{FVIRTKEY | FCONTROL, 83, IDM_SOLVE}};
  AcceleratorsAttach(first, 1);
  AcceleratorsAttach(second, 1);
  const GdkEventKey n = Key(GDK_KEY_n, GDK_CONTROL_MASK);
  // Had the second call added to the table, the entry for 78 would still answer Ctrl+N.
  EXPECT_FALSE(gtkhost::TranslateShortcut(&n));
}

}  // namespace
