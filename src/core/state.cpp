// The program-wide game state record.
#include "core/state.h"

GameState Game;

void ResetGameState() { Game = GameState{}; }
