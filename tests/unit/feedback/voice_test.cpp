// The voice's set-up, with and without a speech engine, and its event masks.
#include <gtest/gtest.h>

#include "feedback/voice.h"
#include "platform/headless/headless.h"

namespace {

// A mask is the event's own bit plus bits 30 and 33, which make 0x240000000: event 5 adds 1 << 5,
// or 0x20.
TEST(Voice, InterestMasksCarryTheTwoCheckBits) {
  EXPECT_EQ(SPFEI(0), 0x240000001u);
  EXPECT_EQ(SPFEI(SPEI_END_INPUT_STREAM), 0x240000004u);
  EXPECT_EQ(SPFEI(SPEI_WORD_BOUNDARY), 0x240000020u);
  // Joining two masks leaves the shared check bits as they are, giving the value that the set-up
  // test expects for both interest arguments.
  EXPECT_EQ(SPFEI(2) | SPFEI(5), 0x240000024u);
}

TEST(Voice, IsSetUpToNotifyTheMainWindow) {
  headless::Reset();
  INITIALI();
  EXPECT_EQ(headless::Log(),
            (std::vector<std::string>{"VoiceCreate", "VoiceSetInterest 240000024 240000024",
                                      "VoiceSetNotify 1025"}));
}

TEST(Voice, WithoutAVoiceTheSetUpStopsSilently) {
  headless::Reset();
  headless::SetVoiceAvailable(false);
  INITIALI();
  // A failed creation ends the set-up before any interest or notification call.
  EXPECT_EQ(headless::Log(), std::vector<std::string>{"VoiceCreate"});
  headless::Reset();
}

}  // namespace
