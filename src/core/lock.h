// The one lock over the game state and the drawing surface.
//
// The user-interface thread and a solve worker share the board. Every handler
// that changes the board holds this lock while it does, a whole board drawing
// is one critical section, and each single surface operation takes it too. It
// is recursive because a handler that holds it draws, and the drawing takes it
// again. Nobody waits for another thread while holding it.
#pragma once

#include <mutex>

std::recursive_mutex& GameLock();

using GameGuard = std::lock_guard<std::recursive_mutex>;
