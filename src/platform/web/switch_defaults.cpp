// The page starts with the highlight on: on a touch screen the finger hides
// the circle it moves, and the lines that stand out show where it goes. The
// crossing marks start off.
#include "platform/switch_defaults.h"

SwitchDefaults HostSwitchDefaults() { return {1, 0}; }
