// The saved game: the lines, the circles and the two counters in three files
// of little-endian signed 32-bit records in the working folder.
//
// The three files change as one: a save writes all three under temporary
// names and makes them durable, then records in a marker file of its own that
// the new set is complete, and only then renames them into place. Whoever
// touches the saved game next (a save, a restore, the start of the game)
// finishes the renames of a set the marker calls complete, or clears away a
// set that never got so far; a crash at any moment therefore leaves the whole
// old set or the whole new one. A restore reads and checks all three before
// it touches the board.
#include "store/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/difficulty.h"
#include "core/generation.h"
#include "core/lock.h"
#include "core/solve.h"
#include "core/state.h"
#include "platform/audio.h"
#include "platform/error_numbers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "store/errors.h"
#include "view/board.h"
#include "view/short_message.h"

namespace {

constexpr const char* LinesFile = "zlines.dat";
constexpr const char* CirclesFile = "zcircles.dat";
constexpr const char* ClicksFile = "zclicks.dat";
constexpr const char* TemporarySuffix = ".tmp";
constexpr const char* SaveFileNames[] = {LinesFile, CirclesFile, ClicksFile};
// Present only while a complete new set is being renamed into place.
constexpr const char* CompleteMarker = "zsaved.set";
constexpr const char* MarkerText = "zlines.dat.tmp zcircles.dat.tmp zclicks.dat.tmp complete\r\n";

constexpr size_t RecordBytes = 8;  // two signed 32-bit numbers

// No board larger than the generator builds: the game answers quickly on
// those, not on every board a file can describe.
constexpr int32_t MaxRestoredCircles = MaxBoardCircles;
constexpr int32_t MaxRestoredLines = MaxBoardLines;
// The most of each file a restore reads: its records and a last part-record.
constexpr size_t MaxCirclesBytes = RecordBytes * (MaxRestoredCircles + 1) + RecordBytes - 1;
constexpr size_t MaxLinesBytes = RecordBytes * (MaxRestoredLines + 1) + RecordBytes - 1;
constexpr size_t ClicksBytes = RecordBytes;

void PutInt32(Bytes& out, int32_t value) {
  uint32_t u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetInt32(const Bytes& in, size_t at) {
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(in[at + k]) << (8 * k);
  return static_cast<int32_t>(u);
}

// --- save ---

struct SaveFile {
  const char* name;
  Bytes bytes;
};

std::vector<SaveFile> SaveFiles() {
  GameGuard guard(GameLock());
  std::vector<SaveFile> files{{LinesFile, {}}, {CirclesFile, {}}, {ClicksFile, {}}};
  for (const Line& l : Game.Lines) {
    PutInt32(files[0].bytes, l.c1);
    PutInt32(files[0].bytes, l.c2);
  }
  for (const Circle& c : Game.Circles) {
    PutInt32(files[1].bytes, c.x);
    PutInt32(files[1].bytes, c.y);
  }
  PutInt32(files[2].bytes, Game.Clicks);
  PutInt32(files[2].bytes, Game.Ticks);
  return files;
}

std::string Temporary(const char* name) { return std::string(name) + TemporarySuffix; }

// The error number FileReplace would refuse the first file with whose
// temporary is still to be renamed, or 0.
int Refusal() {
  for (const char* name : SaveFileNames)
    if (FileExists(Temporary(name)))
      if (int error = FileReplaceRefusal(name)) return error;
  return 0;
}

// Gives up a new set: its marker goes first, so that what is left is a set
// never marked complete, and then its temporaries.
void Discard() {
  FileDelete(CompleteMarker);
  for (const char* name : SaveFileNames) FileDelete(Temporary(name));
  FileDelete(Temporary(CompleteMarker));
}

// Finishes or clears away a save that was cut short. The error number of the
// first call that failed, or 0.
int Settle() {
  if (FileExists(CompleteMarker)) {
    // A file the player made read-only after the set was marked is kept, and
    // what is not yet renamed is given up with the marker: once the error is
    // told, saves and restores work again. Asked before the first rename, so
    // the old set is still whole unless it changed mid-way; a restore then
    // checks what the files hold, as always.
    if (int error = Refusal()) {
      Discard();
      return error;
    }
    // The set is complete: rename what is still to be renamed.
    for (const char* name : SaveFileNames)
      if (FileExists(Temporary(name)))
        if (int error = FileReplace(Temporary(name), name)) return error;
    // The removal is durable before the next save writes temporaries: a
    // marker that came back after a power cut would call them complete.
    return FileDelete(CompleteMarker);
  }
  // A set never marked complete is no save.
  int error = 0;
  for (const char* name : SaveFileNames)
    if (int e = FileDelete(Temporary(name)); error == 0) error = e;
  if (int e = FileDelete(Temporary(CompleteMarker)); error == 0) error = e;
  return error;
}

// The error number of the first call that failed, or 0.
int WriteSave(const std::vector<SaveFile>& files) {
  if (int error = Settle()) return error;
  int error = 0;
  for (size_t i = 0; i < files.size() && error == 0; ++i)
    error = FileWriteAll(Temporary(files[i].name), files[i].bytes);
  // A read-only file would stop the renames half-way: such a save fails
  // before the marker calls the new set complete.
  if (error == 0) error = Refusal();
  // The marker takes its name in one step, once the three are durable; the
  // rename makes their names durable too (they share its folder).
  if (error == 0)
    error =
        FileWriteAll(Temporary(CompleteMarker),
                     Bytes(MarkerText, MarkerText + std::char_traits<char>::length(MarkerText)));
  if (error == 0) error = FileReplace(Temporary(CompleteMarker), CompleteMarker);
  if (error != 0) {
    // Only a complete new set replaces the old one.
    Discard();
    return error;
  }
  // From here on the new set is the saved game, even when a rename fails:
  // the next one to touch it finishes the renames.
  return Settle();
}

// --- restore ---

struct Restored {
  std::vector<Circle> circles;
  std::vector<Line> lines;
  int32_t clicks = 0;
  int32_t ticks = 0;
};

// The whole saved game, or the reason it cannot be restored.
struct Checked {
  std::optional<Restored> game;
  std::string refusal;
};

Checked Refuse(const std::string& reason) {
  return {std::nullopt, "Saved game damaged: " + reason};
}

Checked Check(const Bytes& circles, const Bytes& lines, const Bytes& clicks) {
  if (circles.size() < RecordBytes) return Refuse("zcircles.dat too short");
  if (lines.size() < RecordBytes) return Refuse("zlines.dat too short");
  if (clicks.size() < RecordBytes) return Refuse("zclicks.dat too short");
  // Bytes past the last whole record are ignored.
  size_t circleRecords = circles.size() / RecordBytes;
  size_t lineRecords = lines.size() / RecordBytes;
  if (circleRecords - 1 > static_cast<size_t>(MaxRestoredCircles))
    return Refuse("too many circles");
  if (lineRecords - 1 > static_cast<size_t>(MaxRestoredLines)) return Refuse("too many lines");

  Restored game;
  game.circles.resize(circleRecords);
  for (size_t i = 0; i < circleRecords; ++i)
    game.circles[i] = {GetInt32(circles, i * RecordBytes), GetInt32(circles, i * RecordBytes + 4)};
  int32_t circleCount = static_cast<int32_t>(circleRecords - 1);
  game.lines.resize(lineRecords);
  for (size_t i = 0; i < lineRecords; ++i) {
    Line l{GetInt32(lines, i * RecordBytes), GetInt32(lines, i * RecordBytes + 4)};
    // Element 0 is no line and is kept as it was written.
    if (i > 0 && (l.c1 < 1 || l.c1 > circleCount || l.c2 < 1 || l.c2 > circleCount))
      return Refuse("a line joins a missing circle");
    game.lines[i] = l;
  }
  game.clicks = GetInt32(clicks, 0);
  game.ticks = GetInt32(clicks, 4);
  return {std::move(game), {}};
}

void ShowRefusal(const std::string& message) {
  SystemBeep();
  ShowShortMessage(message);
}

unsigned restoredBoards = 0;  // under the game lock

void Restore(Restored& game) {
  // A running solve must stop before the arrays it moves are replaced.
  EndSolve();
  GameGuard guard(GameLock());
  ++restoredBoards;
  Game.CircleCount = UpperBound(game.circles);
  Game.Circles = std::move(game.circles);
  if (const Difficulty* d = DifficultyFor(Game.CircleCount)) Game.LineCount = d->lineCount;
  Game.Lines = std::move(game.lines);
  Game.Clicks = game.clicks;
  Game.Ticks = game.ticks;
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  DRAWGAME();
}

}  // namespace

void SAVEGAME() {
  int error = 0;
  try {
    error = WriteSave(SaveFiles());
  } catch (const std::bad_alloc&) {
    error = ErrorOutOfMemory;
  }
  if (error != 0) ReportError(error, "SAVEGAME");
}

void CompleteSavedGame() { Settle(); }

unsigned RestoredBoards() {
  GameGuard guard(GameLock());
  return restoredBoards;
}

void RESTOREG() {
  // A set half renamed is finished first; when it cannot be, the files are no
  // one game and nothing is restored.
  if (int error = Settle()) {
    ReportError(error, "RESTOREG");
    return;
  }
  for (const char* name : {CirclesFile, LinesFile, ClicksFile}) {
    if (!FileExists(name)) {
      SystemBeep();
      return;
    }
  }
  int error = 0;
  Checked checked;
  try {
    Bytes circles, lines, clicks;
    // Never more than a board the game takes: a longer file is refused
    // without being read whole.
    error = FileReadAll(CirclesFile, circles, MaxCirclesBytes);
    if (error == 0) error = FileReadAll(LinesFile, lines, MaxLinesBytes);
    if (error == 0) error = FileReadAll(ClicksFile, clicks, ClicksBytes);
    if (error == 0) checked = Check(circles, lines, clicks);
  } catch (const std::bad_alloc&) {
    error = ErrorOutOfMemory;
  }
  if (error != 0) {
    // Nothing of a half-read save reaches the board.
    ReportError(error, "RESTOREG");
    return;
  }
  if (!checked.game) {
    ShowRefusal(checked.refusal);
    return;
  }
  Restore(*checked.game);
}
