// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "core/random.h"

void SeedRandom(double) {}
int32_t RandomBetween(int32_t a, int32_t) { return a; }
