// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "shell/menu.h"

void CREATECO() {}
void SETMENUS() {}
void BUILDACC() {}
