// A short message: drawn once, still set while the caller waits with it on the
// screen, gone from the next drawing.
#include <thread>

#include "core/lock.h"
#include "drawing_fixture.h"
#include "view/board.h"
#include "view/short_message.h"

namespace drawing {
namespace {

using ShortMessageTest = DrawingTest;

bool StatusDrawn(const std::string& text) {
  for (const Placed& p : Texts())
    if (p.text == text) return true;
  return false;
}

TEST_F(ShortMessageTest, StaysUntilTheNextDrawing) {
  SetBoard({{100, 100}, {300, 300}}, {{1, 2}});
  bool ran = false;
  ShowShortMessage("Records reset!", [&] {
    ran = true;
    EXPECT_EQ(OpsOf(Kind::Show).size(), 1u);
    EXPECT_TRUE(StatusDrawn("Records reset!"));
    EXPECT_EQ(Game.StatusText, "Records reset!");
    // A solve worker may take the lock meanwhile: the completion sound must
    // not hold it up.
    bool taken = false;
    std::thread other([&] {
      taken = GameLock().try_lock();
      if (taken) GameLock().unlock();
    });
    other.join();
    EXPECT_TRUE(taken);
  });
  EXPECT_TRUE(ran);
  // Cleared without another drawing.
  EXPECT_EQ(OpsOf(Kind::Show).size(), 1u);
  EXPECT_EQ(Game.StatusText, "");

  headless::ClearRasterOps();
  DRAWGAME();
  EXPECT_EQ(OpsOf(Kind::Show).size(), 1u);
  EXPECT_FALSE(StatusDrawn("Records reset!"));
}

}  // namespace
}  // namespace drawing
