// Sound and speech in the page: the completion sound through Web Audio (the
// program's thread waits until the page reports its end), the sentence
// through the browser's speech synthesis where it has one, the beep as a
// short tone. Without them the page is silent and the game goes on.
#include <emscripten/emscripten.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/utf8.h"
#include "platform/audio.h"
#include "platform/messages.h"
#include "platform/web/host.h"

namespace {

std::mutex soundLock;
std::condition_variable soundEnded;
bool playing = false;  // guarded by soundLock

uint32_t voiceMessage = 0;
bool voice = false;

// Past its length, a sound whose end the page never reports is given up.
constexpr int32_t EndGraceMs = 2000;

}  // namespace

void SoundPlayWinner() {
  {
    std::lock_guard<std::mutex> guard(soundLock);
    playing = true;
  }
  // The page answers the sound's length in milliseconds, 0 when it plays none.
  const int32_t lengthMs = MAIN_THREAD_EM_ASM_INT({ return VennixPage.playWinner(); });
  std::unique_lock<std::mutex> guard(soundLock);
  if (lengthMs > 0)
    soundEnded.wait_for(guard, std::chrono::milliseconds(lengthMs + EndGraceMs),
                        [] { return !playing; });
  playing = false;
}

void SystemBeep() {
  webhost::NoteAlert();
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.beep(); });
}

bool VoiceCreate() {
  voice = MAIN_THREAD_EM_ASM_INT({ return VennixPage.voiceAvailable() ? 1 : 0; }) != 0;
  return voice;
}

// The page reports the events itself (the end of a sentence, each word).
void VoiceSetInterest(uint64_t, uint64_t) {}

void VoiceSetNotifyWindowMessage(uint32_t message) { voiceMessage = message; }

void VoiceSpeak(const std::u16string& text) {
  if (!voice) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.speak(UTF8ToString($0), $1);
        _free($0);
      },
      webhost::PageString(Utf8FromUtf16(text)), voiceMessage);
}

extern "C" EMSCRIPTEN_KEEPALIVE void vennix_sound_ended() {
  {
    std::lock_guard<std::mutex> guard(soundLock);
    playing = false;
  }
  soundEnded.notify_all();
}
