// The completion sound through ALSA, played to its end before the call
// returns, and the beep from GDK. Without a sound device (or without the
// asset) the completion goes on silently.
#include <alsa/asoundlib.h>

#include <cstring>
#include <memory>

#include "platform/audio.h"
#include "platform/gtk/host.h"
#include "platform/gtk/resources.h"

namespace {

struct PcmClose {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using PcmPtr = std::unique_ptr<snd_pcm_t, PcmClose>;

// The PCM samples of a RIFF WAVE file.
struct Wave {
  unsigned channels = 0;
  unsigned rate = 0;
  unsigned bits = 0;
  const unsigned char* samples = nullptr;
  size_t bytes = 0;
};

uint32_t Read32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the chunks; false for anything but uncompressed 8- or 16-bit PCM.
bool ParseWave(const unsigned char* file, size_t size, Wave& wave) {
  if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0)
    return false;
  bool format = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const unsigned char* chunk = file + at;
    const size_t length = Read32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && available >= 16) {
      if (Read16(chunk + 8) != 1) return false;  // PCM
      wave.channels = Read16(chunk + 10);
      wave.rate = Read32(chunk + 12);
      wave.bits = Read16(chunk + 22);
      format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      wave.samples = chunk + 8;
      wave.bytes = std::min(length, available);  // a cut file plays what it has
      break;
    }
    if (length > available) return false;
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  return format && wave.samples && wave.channels > 0 && wave.rate > 0 &&
         (wave.bits == 8 || wave.bits == 16);
}

// ALSA reports a missing device on the terminal by default; here that is
// an ordinary, silent case.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SoundPlayWinner() {
  // The picture drawn just before (the solved board) shows during the sound.
  if (gtkhost::OnUiThread()) gtkhost::FlushScreen();
  Wave wave;
  if (!ParseWave(WinnerWav, WinnerWavSize, wave)) return;
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* opened = nullptr;
  if (snd_pcm_open(&opened, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
  PcmPtr pcm(opened);
  const snd_pcm_format_t format = wave.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  if (snd_pcm_set_params(pcm.get(), format, SND_PCM_ACCESS_RW_INTERLEAVED, wave.channels, wave.rate,
                         1, 200000) < 0)
    return;
  const size_t frameBytes = wave.channels * wave.bits / 8;
  snd_pcm_uframes_t left = wave.bytes / frameBytes;
  const unsigned char* next = wave.samples;
  while (left > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm.get(), next, left);
    if (written < 0) written = snd_pcm_recover(pcm.get(), static_cast<int>(written), 1);
    if (written < 0) return;
    left -= static_cast<snd_pcm_uframes_t>(written);
    next += static_cast<size_t>(written) * frameBytes;
  }
  snd_pcm_drain(pcm.get());
}

namespace gtkhost {

bool SoundDeviceAvailable() {
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* opened = nullptr;
  if (snd_pcm_open(&opened, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  snd_pcm_close(opened);
  return true;
}

}  // namespace gtkhost

void SystemBeep() {
  if (!gtkhost::OnUiThread()) {
    gtkhost::Post(SystemBeep);
    return;
  }
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}
