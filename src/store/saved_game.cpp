// The saved game: the lines, the circles and the two counters in three files
// of little-endian signed 32-bit records in the working folder.
//
// A save writes all three files under temporary names first and puts them in
// place only when all are complete, so a failure leaves the previous save
// whole. A restore reads and checks all three before it touches the board.
#include "store/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/difficulty.h"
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

constexpr size_t RecordBytes = 8;  // two signed 32-bit numbers
constexpr uint32_t TimerPeriodMs = TIMER_PERIOD_MS;

// Far beyond any board a screen can show (a 4K screen holds about 5000
// circles of the default radius); a planar board has fewer than three lines
// per circle.
constexpr int32_t MaxRestoredCircles = 5000;
constexpr int32_t MaxRestoredLines = 3 * MaxRestoredCircles;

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

// The error number of the first call that failed, or 0.
int WriteSave(const std::vector<SaveFile>& files) {
  int error = 0;
  size_t written = 0;
  for (; written < files.size() && error == 0; ++written)
    error = FileWriteAll(std::string(files[written].name) + TemporarySuffix, files[written].bytes);
  // Only a complete new set replaces the old one.
  for (size_t i = 0; i < files.size() && error == 0; ++i)
    error = FileReplace(std::string(files[i].name) + TemporarySuffix, files[i].name);
  if (error != 0)
    for (size_t i = 0; i < written; ++i) FileDelete(std::string(files[i].name) + TemporarySuffix);
  return error;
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

void Restore(Restored& game) {
  // A running solve must stop before the arrays it moves are replaced.
  EndSolve();
  GameGuard guard(GameLock());
  Game.CircleCount = UpperBound(game.circles);
  Game.Circles = std::move(game.circles);
  if (const Difficulty* d = DifficultyFor(Game.CircleCount)) Game.LineCount = d->lineCount;
  Game.Lines = std::move(game.lines);
  Game.Clicks = game.clicks;
  Game.Ticks = game.ticks;
  TimerStart(ID_TIMER, TimerPeriodMs);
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

void RESTOREG() {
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
    error = FileReadAll(CirclesFile, circles);
    if (error == 0) error = FileReadAll(LinesFile, lines);
    if (error == 0) error = FileReadAll(ClicksFile, clicks);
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
