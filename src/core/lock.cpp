// The lock over the game state and the drawing surface.
#include "core/lock.h"

std::recursive_mutex& GameLock() {
  static std::recursive_mutex lock;
  return lock;
}
