// The speech voice's set-up. Without a speech engine there is no voice and the
// game goes on silently: the voice calls of the platform do nothing then.
#include "feedback/voice.h"

#include "platform/audio.h"
#include "platform/messages.h"

void INITIALI() {
  if (!VoiceCreate()) return;
  // The events the voice reports: the end of a spoken text and each word.
  constexpr uint64_t interest = SPFEI(SPEI_END_INPUT_STREAM) | SPFEI(SPEI_WORD_BOUNDARY);
  VoiceSetInterest(interest, interest);
  VoiceSetNotifyWindowMessage(WM_VOICE_NOTIFY);
}
