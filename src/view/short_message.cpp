/*
 * Passes the message to the drawing through the shared status text, taking the lock separately for
 * showing and clearing.
 */
#include "view/short_message.h"

#include "core/lock.h"
#include "core/state.h"
#include "view/board.h"

void ShowShortMessage(const std::string& text, const std::function<void()>& whileShown) {
  {
    GameGuard guard(GameLock());
    Game.StatusText = text;
    DRAWGAME();
  }
  if (whileShown) whileShown();
  GameGuard guard(GameLock());
  Game.StatusText.clear();
}
