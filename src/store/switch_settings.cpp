// The settings keys of the highlight and the crossing marks.
#include "store/switch_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/state.h"
#include "core/texts.h"
#include "platform/switch_defaults.h"
#include "store/number_reader.h"

namespace {

constexpr const char* Section = "All";
// As for every key: at most 259 characters of a value are read.
constexpr size_t ValueChars = 259;

struct SwitchKey {
  const char* key;
  int32_t GameState::*field;
  int32_t SwitchDefaults::*fallback;
  int32_t loaded;  // the value after the load
};

SwitchKey switchKeys[] = {
    {"Highlight", &GameState::Highlight, &SwitchDefaults::highlight, 0},
    {"CrossMarks", &GameState::CrossMarks, &SwitchDefaults::crossMarks, 0},
};

}  // namespace

void LoadSwitchSettings(const ProfileText& file) {
  const SwitchDefaults defaults = HostSwitchDefaults();
  for (SwitchKey& k : switchKeys) {
    const std::optional<std::string> text = ProfileGet(file, Section, k.key);
    k.loaded =
        text ? ReadNumber(std::string_view(*text).substr(0, ValueChars)) : defaults.*k.fallback;
    Game.*k.field = k.loaded;
  }
}

void SaveSwitchSettings(ProfileText& file) {
  for (SwitchKey& k : switchKeys) {
    if (Game.*k.field == k.loaded) continue;
    ProfileSet(file, Section, k.key, NumberText(Game.*k.field));
    // Written once: a later save in the same run compares with this.
    k.loaded = Game.*k.field;
  }
}
