// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "shell/window.h"

const Font SmallTextFont{"Tahoma", 12, 700};
const Font LargeTextFont{"Tahoma", 20, 700};
void RESIZEWI() {}
