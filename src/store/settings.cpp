// Placeholder so that the program links until this part is written: every
// procedure here does nothing.
#include "store/settings.h"

void SETTINGS(const std::string&) {}
