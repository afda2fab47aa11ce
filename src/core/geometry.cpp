// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "core/geometry.h"

int32_t LINESCRO(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return 0;
}
int32_t CIRCLEUN(Circle) { return 0; }
