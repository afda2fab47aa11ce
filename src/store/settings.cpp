// The settings file "vennix.ini": one table of the 22 keys, read by one loop
// at start and written by another at exit. The first four keys place the
// main window; the others are fields of the game state.
#include "store/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/lock.h"
#include "core/state.h"
#include "core/texts.h"
#include "platform/error_numbers.h"
#include "platform/files.h"
#include "platform/window.h"
#include "store/added_settings.h"
#include "store/number_reader.h"
#include "store/profile_file.h"

namespace {

constexpr const char* Section = "All";
constexpr const char* FileName = "vennix.ini";

// A value is read into a buffer of 260 characters, its terminating zero
// included; whatever lies beyond does not reach the number reader.
constexpr size_t ValueChars = 259;

struct SettingKey {
  const char* key;
  const char* defaultText;
  int32_t GameState::*field;  // nullptr for the window's placement
};

constexpr SettingKey SettingKeys[] = {
    {"Left", "200", nullptr},
    {"Top", "200", nullptr},
    {"Width", "800", nullptr},
    {"Height", "600", nullptr},
    {"R", "20", &GameState::R},
    {"CircleCount", "5", &GameState::CircleCount},
    {"LineCount", "12", &GameState::LineCount},
    {"ShowCNumbers", "0", &GameState::ShowCNumbers},
    {"ShowLNumbers", "0", &GameState::ShowLNumbers},
    {"ShowCrossList", "0", &GameState::ShowCrossList},
    {"ShowPause", "0", &GameState::ShowPause},
    {"ShowStats", "1", &GameState::ShowStats},
    {"HideCircles", "0", &GameState::HideCircles},
    {"SmallFont", "0", &GameState::SmallFont},
    {"ShowTime", "1", &GameState::ShowTime},
    {"MaxLoopCount", "10000", &GameState::MaxLoopCount},
    {"AutoSave", "", &GameState::AutoSave},
    {"Celebrate", "1", &GameState::Celebrate},
    {"RecordEasy", "4000", &GameState::RecordEasy},
    {"RecordMedium", "4000", &GameState::RecordMedium},
    {"RecordHard", "4000", &GameState::RecordHard},
    {"QuickSolve", "0", &GameState::QuickSolve},
};

constexpr size_t KeyCount = std::size(SettingKeys);

// Places of the window's keys in the table; the fields follow them.
constexpr size_t Left = 0, Top = 1, Width = 2, Height = 3, PlacementKeys = 4;

std::string SettingsPath() { return SettingsFolder() + FileName; }

void Load() {
  ProfileText file;
  ProfileLoad(SettingsPath(), file);  // no file, or none readable: every key takes its default

  std::array<int32_t, KeyCount> values{};
  for (size_t i = 0; i < KeyCount; ++i) {
    const SettingKey& k = SettingKeys[i];
    std::string text = ProfileGet(file, Section, k.key).value_or(k.defaultText);
    values[i] = ReadNumber(std::string_view(text).substr(0, ValueChars));
    // The window is placed as soon as its two keys of a pair are known.
    if (i == Top) WindowMoveTo(values[Left], values[Top]);
    if (i == Height) WindowSetOuterSize(values[Width], values[Height]);
  }
  GameGuard guard(GameLock());
  for (size_t i = PlacementKeys; i < KeyCount; ++i) Game.*SettingKeys[i].field = values[i];
  LoadAddedSettings(file);
}

void Save() {
  std::array<int32_t, KeyCount> values{};
  bool placed = !WindowIsMaximised() && !WindowIsMinimised();
  if (placed) {
    WindowRect r = WindowOuterRect();
    values[Left] = r.left;
    values[Top] = r.top;
    values[Width] = r.right - r.left;
    values[Height] = r.bottom - r.top;
  }
  {
    GameGuard guard(GameLock());
    for (size_t i = PlacementKeys; i < KeyCount; ++i) values[i] = Game.*SettingKeys[i].field;
  }

  std::string path = SettingsPath();
  ProfileText file;
  int error = ProfileLoad(path, file);
  // A file that exists but cannot be read is left alone rather than replaced
  // by one that has lost whatever else it held.
  if (error != 0 && error != ErrorFileNotFound && error != ErrorPathNotFound) return;
  for (size_t i = placed ? 0 : PlacementKeys; i < KeyCount; ++i)
    ProfileSet(file, Section, SettingKeys[i].key, NumberText(values[i]));
  {
    GameGuard guard(GameLock());
    SaveAddedSettings(file);
  }
  // A settings file that cannot be written is not reported: the old one, if
  // any, is still whole, and the game has nothing better to offer.
  ProfileStore(path, file);
}

}  // namespace

void SETTINGS(const std::string& mode) {
  if (mode == "get") Load();
  if (mode == "save") Save();
}
