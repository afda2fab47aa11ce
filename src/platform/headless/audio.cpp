// Headless sound, voice and beep: each call is logged.
#include <cstdio>

#include "core/utf8.h"
#include "platform/audio.h"
#include "platform/headless/recorder.h"

namespace {

std::string Hex(uint64_t v) {
  // Room for the 16 digits a 64-bit value can need, and the terminator.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(v));
  return buffer;
}

}  // namespace

void SoundPlayWinner() { headless::Record("Sound winner"); }

void SystemBeep() { headless::Record("Beep"); }

bool VoiceCreate() {
  // Logged before the outcome is known, so a refused attempt shows in the log too. The result is
  // kept in voiceCreated, which the other voice calls check: until a creation succeeds they return
  // without logging anything.
  headless::Record("VoiceCreate");
  headless::TheRecorder().voiceCreated = headless::TheRecorder().voiceAvailable;
  return headless::TheRecorder().voiceCreated;
}

void VoiceSetInterest(uint64_t eventInterest, uint64_t queuedInterest) {
  if (!headless::TheRecorder().voiceCreated) return;
  headless::Record("VoiceSetInterest " + Hex(eventInterest) + " " + Hex(queuedInterest));
}

void VoiceSetNotifyWindowMessage(uint32_t message) {
  if (!headless::TheRecorder().voiceCreated) return;
  headless::Record("VoiceSetNotify " + std::to_string(message));
}

// The text is turned from UTF-16 into UTF-8 for the log.
void VoiceSpeak(const std::u16string& text) {
  if (!headless::TheRecorder().voiceCreated) return;
  headless::Record("Speak " + Utf8FromUtf16(text));
}
