// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "core/solve.h"

void StartSolve() {}
void EndSolve() {}
void AwaitSolveEnd() {}
bool SolveRunning() { return false; }
int32_t SHOWANIM(int32_t) { return 0; }
int32_t QUICKLYS(int32_t) { return 0; }
