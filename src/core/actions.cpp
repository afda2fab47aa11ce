// The actions the shell hands the core. Set once at start, before any worker
// thread exists, and only read afterwards.
#include "core/actions.h"

namespace {

CoreActions actions;

}  // namespace

void SetCoreActions(const CoreActions& given) { actions = given; }

void CoreDrawGame() {
  if (actions.drawGame) actions.drawGame();
}

void CoreSaveGame() {
  if (actions.saveGame) actions.saveGame();
}

void CoreAttachSurface() {
  if (actions.attachSurface) actions.attachSurface();
}

void CoreShowShortMessage(const std::string& text) {
  if (actions.showShortMessage) actions.showShortMessage(text);
}
