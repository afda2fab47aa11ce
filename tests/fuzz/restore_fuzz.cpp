// Fuzzing the restore with arbitrary saved-game files. The input is split in
// three: two little-endian 16-bit lengths, then zcircles.dat, zlines.dat and
// zclicks.dat (the rest). A restore either refuses and changes nothing, or
// gives a board whose lines join its circles and which saves back to the
// same whole records.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/state.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "store/saved_game.h"

namespace {

// The files live in a folder of their own under TMPDIR (run.sh points that
// into its own work folder, which it removes), made the working folder once.
void EnterFolder() {
  static bool entered = false;
  if (entered) return;
  const char* temporary = std::getenv("TMPDIR");
  std::string folder =
      std::string(temporary && *temporary ? temporary : "/tmp") + "/vennix-restore-fuzz-XXXXXX";
  if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) std::abort();
  entered = true;
}

Bytes Slice(const uint8_t* data, size_t& at, size_t size, size_t length) {
  size_t end = at + length < size ? at + length : size;
  Bytes out(data + at, data + end);
  at = end;
  return out;
}

bool Put(const char* name, const Bytes& bytes) {
  std::ofstream file(name, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

Bytes WholeRecords(Bytes bytes) {
  bytes.resize(bytes.size() / 8 * 8);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  EnterFolder();
  size_t circlesLength = data[0] | (data[1] << 8);
  size_t linesLength = data[2] | (data[3] << 8);
  size_t at = 4;
  Bytes circles = Slice(data, at, size, circlesLength);
  Bytes lines = Slice(data, at, size, linesLength);
  Bytes clicks = Slice(data, at, size, size);
  // Written without the program's file calls, which wait for the disk: the
  // fuzzer's speed is in how many inputs it tries.
  if (!Put("zcircles.dat", circles) || !Put("zlines.dat", lines) || !Put("zclicks.dat", clicks))
    std::abort();

  headless::Reset();
  ResetGameState();
  Game.Circles = {{}, {1, 2}};
  Game.Lines = {{}, {1, 1}};
  Game.Clicks = 9;
  GameState before = Game;
  RESTOREG();

  if (headless::TimerRunning(523)) {
    int32_t count = UpperBound(Game.Circles);
    if (Game.CircleCount != count) std::abort();
    for (size_t i = 1; i < Game.Lines.size(); ++i) {
      const Line& l = Game.Lines[i];
      if (l.c1 < 1 || l.c1 > count || l.c2 < 1 || l.c2 > count) std::abort();
    }
    SAVEGAME();
    Bytes saved;
    if (FileReadAll("zcircles.dat", saved) || saved != WholeRecords(circles)) std::abort();
    if (FileReadAll("zlines.dat", saved) || saved != WholeRecords(lines)) std::abort();
    if (FileReadAll("zclicks.dat", saved) || saved != Bytes(clicks.begin(), clicks.begin() + 8))
      std::abort();
  } else {
    if (headless::CountLog("Beep") != 1) std::abort();
    if (!(Game.Circles == before.Circles && Game.Lines == before.Lines &&
          Game.Clicks == before.Clicks && Game.Ticks == before.Ticks &&
          Game.CircleCount == before.CircleCount))
      std::abort();
  }
  return 0;
}
