// The program's own assets, embedded at build time from the resources folder.
// A size of 0 means the asset was missing when the program was built.
#pragma once

#include <cstddef>

extern const unsigned char LogoPng[];  // the window icon, PNG
extern const std::size_t LogoPngSize;
extern const unsigned char WinnerWav[];  // the completion sound, RIFF WAVE
extern const std::size_t WinnerWavSize;
