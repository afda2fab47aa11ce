// What the board's added switches start as when the settings file has no key
// for them: the host's choice, since a page on a phone wants other defaults
// than a desktop program.
#pragma once

#include <cstdint>

struct SwitchDefaults {
  int32_t highlight = 0;   // settings key Highlight
  int32_t crossMarks = 0;  // settings key CrossMarks
};

// Caller: the settings load.
SwitchDefaults HostSwitchDefaults();
