// Where the Windows program keeps its settings: beside the program file.
#include "platform/files.h"
#include "platform/os_files.h"

std::string SettingsFolder() { return OsProgramFolder(); }
