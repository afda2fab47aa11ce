// The speech voice on espeak-ng: sentences are synthesised and played on
// espeak-ng's own thread, so speaking returns at once. The voice's events
// (the end of a sentence, word boundaries) come back to the main window as
// the notification message, like the Windows voice posts them. No voice or
// sound device at start: nothing is spoken, and nothing is reported.
//
// espeak-ng reads its voice list and phoneme data as it starts, which takes
// about as long as showing the first picture; it starts on a thread of its
// own while the window comes up, and the first sentence waits for it.
#include <espeak-ng/espeak_ng.h>

#include <atomic>
#include <future>
#include <string>

#include "core/utf8.h"
#include "platform/audio.h"
#include "platform/gtk/host.h"

namespace {

// Speech event numbers of the interest masks (the Windows voice's numbering).
constexpr uint64_t EndOfSentenceBit = uint64_t{1} << 2;
constexpr uint64_t WordBoundaryBit = uint64_t{1} << 5;

std::shared_future<bool> started;  // whether espeak-ng started; valid once asked for
std::atomic<uint64_t> interest{0};
std::atomic<uint32_t> notifyMessage{0};

void Notify() {
  if (uint32_t message = notifyMessage)
    gtkhost::Post([message] { gtkhost::Deliver(message, 0, 0); });
}

// Runs on espeak-ng's event thread.
int OnEvents(short*, int, espeak_EVENT* events) {
  for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    if ((event->type == espeakEVENT_MSG_TERMINATED && (interest & EndOfSentenceBit)) ||
        (event->type == espeakEVENT_WORD && (interest & WordBoundaryBit)))
      Notify();
  }
  return 0;
}

bool Start() {
  // espeak-ng reports a sound system it cannot open on the terminal, from its
  // own thread; without a device the voice stays silent instead.
  if (!gtkhost::SoundDeviceAvailable()) return false;
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  if (espeak_ng_Initialize(&context) != ENS_OK) {
    espeak_ng_ClearErrorContext(&context);
    return false;
  }
  // Asynchronous playback: espeak-ng queues the sentences and plays them on
  // its own thread through the sound system.
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SPEAK_AUDIO, 0, nullptr) != ENS_OK) return false;
  if (espeak_ng_SetVoiceByName("en") != ENS_OK) espeak_ng_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
  espeak_SetSynthCallback(OnEvents);
  return true;
}

}  // namespace

// Whether the engine starts is known only later; a voice that does not start
// speaks nothing and reports nothing, as if there were none.
bool VoiceCreate() {
  if (!started.valid()) started = std::async(std::launch::async, Start).share();
  return true;
}

void VoiceSetInterest(uint64_t eventInterest, uint64_t /*queuedInterest*/) {
  // The queued interest has no counterpart: events are never queued here.
  if (started.valid()) interest = eventInterest;
}

void VoiceSetNotifyWindowMessage(uint32_t message) {
  if (started.valid()) notifyMessage = message;
}

void VoiceSpeak(const std::u16string& text) {
  if (!started.valid() || text.empty() || !started.get()) return;
  const std::string utf8 = Utf8FromUtf16(text);
  espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0,
                       espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
}
