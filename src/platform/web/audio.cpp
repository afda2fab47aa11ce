// Sound and speech in the page: the completion sound through Web Audio (the
// program's thread waits until the page reports its end), the sentence
// through the browser's speech synthesis where it has one, the beep as a
// short tone. Without them the page is silent and the game goes on.
#include <emscripten/emscripten.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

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
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.speak(UTF8ToString($0), $1);
        _free($0);
      },
      webhost::PageString(utf8), voiceMessage);
}

extern "C" EMSCRIPTEN_KEEPALIVE void vennix_sound_ended() {
  {
    std::lock_guard<std::mutex> guard(soundLock);
    playing = false;
  }
  soundEnded.notify_all();
}
