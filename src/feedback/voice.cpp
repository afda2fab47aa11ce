// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "feedback/voice.h"

void INITIALI() {}
