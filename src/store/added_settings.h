// The settings keys of the program's additions, in section "All" after the
// 22 keys: the board's switches Highlight and CrossMarks, and the daily
// puzzle's DailyDate and DailyBest. A key the file lacks takes its default
// (for the switches, the host's) and is written only once its value changed,
// so that a player who never touches an addition keeps the file as it was.
#pragma once

#include "store/profile_file.h"

// Reads every added key from the loaded file into the game state. The caller
// holds the game lock.
void LoadAddedSettings(const ProfileText& file);

// Sets in the file the keys whose values changed since the load (or the last
// save); keys that make one record are set together. The caller holds the
// game lock.
void SaveAddedSettings(ProfileText& file);
