// The board's added switches in the settings file: the keys Highlight and
// CrossMarks of section "All". A key the file lacks takes the host's default
// and is written only once the player has changed its switch, so that a
// player who never touches them keeps the file as it was.
#pragma once

#include "store/profile_file.h"

// Reads both keys from the loaded file into the game state. The caller holds
// the game lock.
void LoadSwitchSettings(const ProfileText& file);

// Sets in the file each key whose switch changed since the load. The caller
// holds the game lock.
void SaveSwitchSettings(ProfileText& file);
