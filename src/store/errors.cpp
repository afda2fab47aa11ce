// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "store/errors.h"

void ReportError(int32_t, const std::string&) {}
