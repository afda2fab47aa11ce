// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "store/saved_game.h"

void SAVEGAME() {}
void RESTOREG() {}
