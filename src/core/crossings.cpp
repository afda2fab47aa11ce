// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "core/crossings.h"

int32_t GETCROSS() { return 0; }
int32_t LINECOLO(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0xFF0000; }
