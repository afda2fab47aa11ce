// What the core asks of the layers above it: the generator's pause draws the
// board and its auto-save saves the game; a solve worker attaches the board's
// surface to its own thread, draws after every step and shows a short
// message. The shell hands these actions in at start (shell/start.h), so the
// core links on its own; until then, and for an action not handed in, the
// call does nothing.
#pragma once

#include <string>

struct CoreActions {
  void (*drawGame)() = nullptr;                            // DRAWGAME
  void (*saveGame)() = nullptr;                            // SAVEGAME
  void (*attachSurface)() = nullptr;                       // the board's surface, buffered
  void (*showShortMessage)(const std::string&) = nullptr;  // ShowShortMessage
};

// Replaces the actions. Caller: the shell at start, before any game is built
// or solved (and tests, with actions of their own).
void SetCoreActions(const CoreActions& actions);

// The calls the core makes, each through the action handed in.
void CoreDrawGame();
void CoreSaveGame();
void CoreAttachSurface();
void CoreShowShortMessage(const std::string& text);
