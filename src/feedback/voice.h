// The speech voice.
#pragma once

#include <cstdint>

// Event-interest bit of speech event n: (1 << n) with the two check bits 30
// and 33.
constexpr uint64_t SPFEI(int64_t n) {
  return (uint64_t{1} << n) | (uint64_t{1} << 30) | (uint64_t{1} << 33);
}

constexpr int64_t SPEI_END_INPUT_STREAM = 2;
constexpr int64_t SPEI_WORD_BOUNDARY = 5;

// Creates the voice and sets it up to post WM_VOICE_NOTIFY to the main window.
void INITIALI();
