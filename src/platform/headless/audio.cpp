// Headless sound, voice and beep: each call is logged.
#include <cstdio>

#include "platform/audio.h"
#include "platform/headless/recorder.h"

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Hex(uint64_t v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(v));
  return buffer;
}

}  // namespace

void SoundPlayWinner() { headless::Record("Sound winner"); }

void SystemBeep() { headless::Record("Beep"); }

bool VoiceCreate() {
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

void VoiceSpeak(const std::u16string& text) {
  if (!headless::TheRecorder().voiceCreated) return;
  headless::Record("Speak " + Utf8(text));
}
