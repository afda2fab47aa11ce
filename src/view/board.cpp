// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "view/board.h"

void DRAWGAME() {}
