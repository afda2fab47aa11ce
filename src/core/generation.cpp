// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "core/generation.h"

void BUILDCIR(int32_t) {}
void SCRAMBLE() {}
int32_t ISDUPLIC(int32_t, int32_t, int32_t) { return 0; }
int32_t OVERLAPS(int32_t, int32_t, int32_t) { return 0; }
void SAVESOLU() {}
