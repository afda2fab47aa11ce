// Sound, speech and beeps.
#pragma once

#include <cstdint>
#include <string>

// Plays the program's own completion sound "winner" and returns when it has
// finished. Without a sound device it returns at once, silently.
void SoundPlayWinner();

// The default system beep; returns at once.
void SystemBeep();

// Creates the speech voice; false when none could be created. The calls below
// do nothing without a voice. Caller: INITIALI.
bool VoiceCreate();

// Sets the voice's event interest and queued interest (64-bit masks).
void VoiceSetInterest(uint64_t eventInterest, uint64_t queuedInterest);

// Asks the voice to post `message` to MainWindow at its events.
void VoiceSetNotifyWindowMessage(uint32_t message);

// Hands a sentence to the voice to be spoken in the background; returns at once.
void VoiceSpeak(const std::u16string& text);
