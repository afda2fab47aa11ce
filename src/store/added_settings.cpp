// The settings keys of the program's additions.
#include "store/added_settings.h"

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

int32_t HighlightDefault() { return HostSwitchDefaults().highlight; }
int32_t CrossMarksDefault() { return HostSwitchDefaults().crossMarks; }
int32_t Zero() { return 0; }

struct AddedKey {
  const char* key;
  int32_t GameState::*field;
  int32_t (*fallback)();  // the value of a key the file lacks
  int record;             // keys of one record are written together
  int32_t loaded;         // the value after the load or the last save
};

AddedKey addedKeys[] = {
    {"Highlight", &GameState::Highlight, HighlightDefault, 1, 0},
    {"CrossMarks", &GameState::CrossMarks, CrossMarksDefault, 2, 0},
    // The daily puzzle's date and its best time (a best time of 0 is a time).
    {"DailyDate", &GameState::DailyDate, Zero, 3, 0},
    {"DailyBest", &GameState::DailyBest, Zero, 3, 0},
};

bool RecordChanged(int record) {
  for (const AddedKey& k : addedKeys)
    if (k.record == record && Game.*k.field != k.loaded) return true;
  return false;
}

}  // namespace

void LoadAddedSettings(const ProfileText& file) {
  for (AddedKey& k : addedKeys) {
    const std::optional<std::string> text = ProfileGet(file, Section, k.key);
    k.loaded = text ? ReadNumber(std::string_view(*text).substr(0, ValueChars)) : k.fallback();
    Game.*k.field = k.loaded;
  }
}

void SaveAddedSettings(ProfileText& file) {
  for (AddedKey& k : addedKeys) {
    if (!RecordChanged(k.record)) continue;
    for (AddedKey& member : addedKeys) {
      if (member.record != k.record) continue;
      ProfileSet(file, Section, member.key, NumberText(Game.*member.field));
      // Written once: a later save in the same run compares with this.
      member.loaded = Game.*member.field;
    }
  }
}
