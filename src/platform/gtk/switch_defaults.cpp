// The desktop program starts with the highlight and the crossing marks off.
#include "platform/switch_defaults.h"

SwitchDefaults HostSwitchDefaults() { return {0, 0}; }
