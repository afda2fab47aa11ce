// The settings file "vennix.ini": options, board parameters, records and the
// window placement, read once at start and written once at exit.
#pragma once

#include <string>

// "get" loads every setting and places the window; "save" writes them back;
// any other mode does nothing.
void SETTINGS(const std::string& mode);
