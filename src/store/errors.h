// The program-wide report of a failure the platform signals.
#pragma once

#include <cstdint>
#include <string>

// Shows "Untrapped Error #<number> (<description>)..." naming the procedure,
// with OK and Cancel. OK returns; Cancel ends the program with exit code 255.
void ReportError(int32_t number, const std::string& procedure);
