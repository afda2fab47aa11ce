// The saved game: the lines, the circles and the two counters in three files
// of little-endian signed 32-bit records in the working folder.
//
// The three files change as one: a save writes all three under temporary
// names and makes them durable, then records in a marker file of its own
// which set it completes (each file's size and CRC-32), and only then renames
// them into place. Whoever touches the saved game next (a save, a restore, the
// start of the game) finishes the renames of a set that matches its marker,
// or clears away a set that never got so far or that matches no marker; a
// crash at any moment therefore leaves the whole old set or the whole new one,
// and so does a copy or a sync tool that brings back only some of the files.
// Names of temporaries that are no regular file (a folder, a pipe) are left
// as they are and count as missing. A restore reads and checks all three
// before it touches the board.
#include "store/saved_game.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The most of a file of a marked set that is read to compare it with its
// marker: more than any save writes.
constexpr size_t MaxMarkedBytes = std::max(MaxLinesBytes, MaxCirclesBytes);

// CRC-32 as zip and PNG compute it (reflected polynomial EDB88320).
uint32_t Crc32(const Bytes& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Hex8(uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15u];
  return text;
}

// Deletes a name only when it is a regular file: what else bears one of the
// game's names is no file of the game's own.
void DeleteIfFile(const std::string& name) {
  if (FileExists(name)) FileDelete(name);
}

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
  DeleteIfFile(CompleteMarker);
  for (const char* name : SaveFileNames) DeleteIfFile(Temporary(name));
  DeleteIfFile(Temporary(CompleteMarker));
}

// Whether the marker names the set that lies beside it: for each file, its
// temporary when that is there, else the file already renamed into place.
// Answers 0 when it does, else the error number of the read that failed, or
// ErrorPathFileAccess for a set that differs from its marker.
int MarkedSetMatches() {
  Bytes marker;
  if (int error = FileReadAll(CompleteMarker, marker, 4096)) return error;
  std::vector<Bytes> set(std::size(SaveFileNames));
  for (size_t i = 0; i < set.size(); ++i) {
    const std::string temporary = Temporary(SaveFileNames[i]);
    const std::string& name = FileExists(temporary) ? temporary : SaveFileNames[i];
    if (int error = FileReadAll(name, set[i], MaxMarkedBytes)) return error;
  }
  return marker == SavedSetMarker(set[0], set[1], set[2]) ? 0 : ErrorPathFileAccess;
}

// Renames what is still to be renamed of a set that matches its marker, then
// removes the marker. The error number of the first call that failed, or 0.
int CompleteMarked() {
  // A file the player made read-only after the set was marked is kept, and
  // what is not yet renamed is given up with the marker: once the error is
  // told, saves and restores work again. Asked before the first rename, so
  // the old set is still whole unless it changed mid-way; a restore then
  // checks what the files hold, as always.
  if (int error = Refusal()) {
    Discard();
    return error;
  }
  for (const char* name : SaveFileNames)
    if (FileExists(Temporary(name)))
      if (int error = FileReplace(Temporary(name), name)) return error;
  // The removal is durable before the next save writes temporaries: a
  // marker that came back after a power cut is told from theirs by what it
  // records.
  return FileDelete(CompleteMarker);
}

// Finishes or clears away a save that was cut short. The error number of a
// marked set that cannot be finished, or 0: anything else beside the saved
// game (a set never marked, one that differs from its marker, a folder under
// a temporary's name) stops neither a save nor a restore, which go on with
// the saved game as it is.
int Settle() {
  if (FileExists(CompleteMarker)) {
    if (MarkedSetMatches() == 0) return CompleteMarked();
    Discard();
    return 0;
  }
  // A set never marked complete is no save.
  for (const char* name : SaveFileNames) DeleteIfFile(Temporary(name));
  DeleteIfFile(Temporary(CompleteMarker));
  return 0;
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
    error = FileWriteAll(Temporary(CompleteMarker),
                         SavedSetMarker(files[0].bytes, files[1].bytes, files[2].bytes));
  if (error == 0) error = FileReplace(Temporary(CompleteMarker), CompleteMarker);
  // What the disk now holds is the set just written, or it is no save.
  if (error == 0) error = MarkedSetMatches();
  if (error != 0) {
    // Only a complete new set replaces the old one.
    Discard();
    return error;
  }
  // From here on the new set is the saved game, even when a rename fails:
  // the next one to touch it finishes the renames.
  return CompleteMarked();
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

Bytes SavedSetMarker(const Bytes& lines, const Bytes& circles, const Bytes& clicks) {
  std::string text;
  const Bytes* set[] = {&lines, &circles, &clicks};
  for (size_t i = 0; i < std::size(SaveFileNames); ++i)
    text += Temporary(SaveFileNames[i]) + " " + std::to_string(set[i]->size()) + " " +
            Hex8(Crc32(*set[i])) + "\r\n";
  text += "complete\r\n";
  return Bytes(text.begin(), text.end());
}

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
