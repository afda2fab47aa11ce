// Fuzzing the restore with arbitrary saved-game files, also as a save cut
// short at any step. The input is two little-endian 16-bit lengths, one byte
// that says where a save of these files was cut, then zcircles.dat,
// zlines.dat and zclicks.dat (the rest). The files in effect are these when
// the cut save had marked its set complete, else (also when the marker
// records other files than lie beside it) the whole older game that was
// there before; a restore of them either refuses and changes nothing, or
// gives a board whose lines join its circles and which saves back to the
// same whole records. Nothing of the cut save is left behind.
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

const char* const Names[] = {"zcircles.dat", "zlines.dat", "zclicks.dat"};

// The older game a cut save was to replace: two circles, one line.
const Bytes OldCircles = {0,  0, 0, 0, 0,  0, 0, 0, 10, 0, 0, 0,
                          10, 0, 0, 0, 20, 0, 0, 0, 20, 0, 0, 0};
const Bytes OldLines = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
const Bytes OldClicks = {9, 0, 0, 0, 4, 0, 0, 0};

// Lays the files out as a save cut at step `cut` leaves them: 0 no cut save,
// 1 to 3 that many of its files written under their temporary names, 4 to 7
// its set marked complete and cut - 4 of them renamed, 8 its marker half
// made, 9 its set marked complete and zclicks.dat.tmp longer since. Answers
// whether the new files are the ones in effect.
bool LayOut(int cut, const Bytes* files) {
  const Bytes* old[] = {&OldCircles, &OldLines, &OldClicks};
  bool ok = true;
  if (cut == 0) {
    for (int i = 0; i < 3; ++i) ok = ok && Put(Names[i], files[i]);
  } else {
    for (int i = 0; i < 3; ++i) ok = ok && Put(Names[i], *old[i]);
    int written = cut <= 3 ? cut : 3;
    const bool marked = (cut >= 4 && cut <= 7) || cut == 9;
    int renamed = cut >= 4 && cut <= 7 ? cut - 4 : 0;
    for (int i = 0; i < written; ++i) {
      std::string name = Names[i];
      ok = ok && Put(i < renamed ? name.c_str() : (name + ".tmp").c_str(), files[i]);
    }
    if (marked) ok = ok && Put("zsaved.set", SavedSetMarker(files[1], files[0], files[2]));
    if (cut == 9) {
      Bytes longer = files[2];
      longer.push_back(0);
      ok = ok && Put("zclicks.dat.tmp", longer);
    }
    if (cut == 8) ok = ok && Put("zsaved.set.tmp", {'x'});
  }
  if (!ok) std::abort();
  return cut == 0 || (cut >= 4 && cut <= 7);
}

Bytes WholeRecords(Bytes bytes) {
  bytes.resize(bytes.size() / 8 * 8);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  EnterFolder();
  size_t circlesLength = data[0] | (data[1] << 8);
  size_t linesLength = data[2] | (data[3] << 8);
  int cut = data[4] % 10;
  size_t at = 5;
  Bytes given[3];
  given[0] = Slice(data, at, size, circlesLength);
  given[1] = Slice(data, at, size, linesLength);
  given[2] = Slice(data, at, size, size);
  // Written without the program's file calls, which wait for the disk: the
  // fuzzer's speed is in how many inputs it tries.
  bool fresh = LayOut(cut, given);
  const Bytes& circles = fresh ? given[0] : OldCircles;
  const Bytes& lines = fresh ? given[1] : OldLines;
  const Bytes& clicks = fresh ? given[2] : OldClicks;

  headless::Reset();
  ResetGameState();
  Game.Circles = {{}, {1, 2}};
  Game.Lines = {{}, {1, 1}};
  Game.Clicks = 9;
  GameState before = Game;
  RESTOREG();
  for (const char* name : Names)
    if (FileExists(std::string(name) + ".tmp")) std::abort();
  if (FileExists("zsaved.set") || FileExists("zsaved.set.tmp")) std::abort();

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
