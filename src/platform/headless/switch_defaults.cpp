// The headless platform answers the desktop's defaults unless a test asks
// for others (until the next Reset).
#include "platform/switch_defaults.h"

#include "platform/headless/headless.h"

namespace {
SwitchDefaults defaults;
}  // namespace

namespace headless {
void SetSwitchDefaults(int32_t highlight, int32_t crossMarks) {
  defaults = {highlight, crossMarks};
}
}  // namespace headless

SwitchDefaults HostSwitchDefaults() { return defaults; }
