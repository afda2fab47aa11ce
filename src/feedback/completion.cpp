// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "feedback/completion.h"

void CELEBRAT() {}
void RESETREC() {}
void SHOWRECO() {}
