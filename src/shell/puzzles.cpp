// How each puzzle began, and the commands that begin one from a code, begin
// the daily puzzle, begin the same puzzle again or fit the board.
//
// A puzzle from a seed is built by the generator itself, on the board and
// with the sizes the seed names, from the generator state it names; the
// player's own sizes and generator sequence are put back afterwards, so New
// Game goes on as if the coded puzzle had never been drawn. A puzzle made on a
// board larger than the window is fitted to the window before it is shown.
#include "shell/puzzles.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/daily.h"
#include "core/fit.h"
#include "core/generation.h"
#include "core/lock.h"
#include "core/planar_layout.h"
#include "core/puzzle_code.h"
#include "core/random.h"
#include "core/solve.h"
#include "core/state.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/history.h"
#include "store/saved_game.h"
#include "view/board.h"
#include "view/short_message.h"

namespace shell {
namespace {

// The status line shows a copied code up to this length; a longer one (a
// board code) is only said to be copied.
constexpr size_t ShownCodeLength = 40;

struct Beginning {
  std::optional<SeedPuzzle> seed;  // when a seed code can tell the puzzle
  std::vector<Circle> circles{Circle{}};
  std::vector<Line> lines{Line{}};
  std::string code;
};

Beginning beginning;  // under the game lock
std::string startCode;

// The clock of a new game, as New Game restarts it.
void RestartClock() {
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  Game.Ticks = 0;
  Game.Clicks = 0;
}

// The solution a board code carries: the one held when it belongs to these
// lines, else a crossing-free layout made now and held from now on, so that
// the solve here moves to the same places as the solve of whoever plays the
// code. Element 0 alone when the graph has none.
std::vector<Circle> SolutionForCode() {
  const int32_t n = UpperBound(Game.Circles);
  if (UpperBound(Game.SolutionCircles) == n && Game.SolutionLines == Game.Lines)
    return Game.SolutionCircles;
  if (n > MaxCodeCircles || UpperBound(Game.Lines) > MaxCodeLines) return {Circle{}};
  const ClientSize client = WindowClientSize();
  const int32_t r = Game.R;
  // In 64 bits: a radius from a hand-edited settings file may be anything.
  auto to32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  const int64_t r4 = int64_t{4} * r;
  const LayoutArea area{r, to32(r4), to32(client.width - r4), to32(client.height - r4)};
  std::optional<std::vector<Circle>> layout = PlanarLayout(Game.Lines, n, area, r);
  if (!layout) return {Circle{}};
  Game.SolutionCircles = *layout;
  Game.SolutionLines = Game.Lines;
  return *layout;
}

// The board on the screen is a new puzzle's first: noted as its beginning,
// its code worked out and handed to the page's address.
void Begin(std::optional<SeedPuzzle> seed, PuzzleSource source, int32_t dailyDate = 0) {
  beginning.seed = seed;
  beginning.circles = Game.Circles;
  beginning.lines = Game.Lines;
  SetPuzzleSource(source, dailyDate);
  beginning.code.clear();
  if (seed) {
    PuzzleCode code;
    code.kind = PuzzleCode::Kind::Seed;
    code.seed = *seed;
    beginning.code = EncodePuzzleCode(code);
  }
  if (beginning.code.empty()) {
    PuzzleCode code;
    code.kind = PuzzleCode::Kind::Board;
    code.board = {Game.Circles, Game.Lines, SolutionForCode()};
    beginning.code = EncodePuzzleCode(code);
  }
  PuzzleAddressSet(beginning.code);
}

// A puzzle made for another board is fitted when a circle would not be
// wholly inside the window; its solution moves with it.
void FitToWindow() {
  const ClientSize client = WindowClientSize();
  const bool solved = Game.SolutionCircles.size() == Game.Circles.size();
  std::vector<const std::vector<Circle>*> layouts{&Game.Circles};
  if (solved) layouts.push_back(&Game.SolutionCircles);
  const std::optional<BoardFit> fit = FitForWindow(layouts, client.width, client.height, Game.R);
  if (!fit) return;
  ApplyFit(*fit, Game.Circles);
  if (solved) ApplyFit(*fit, Game.SolutionCircles);
}

// The generation the seed tells, with the sizes and generator state it names.
// The auto-save, when asked for, saves the puzzle as shown, after any fit.
void BuildFromSeed(const SeedPuzzle& seed, int32_t allowSave, PuzzleSource source,
                   int32_t dailyDate) {
  EndSolve();
  GameGuard guard(GameLock());
  RestartClock();
  const int32_t ownR = Game.R, ownCircles = Game.CircleCount, ownLines = Game.LineCount,
                ownLoops = Game.MaxLoopCount;
  const uint64_t ownSequence = RandomState();
  Game.R = seed.r;
  Game.CircleCount = seed.circleCount;
  Game.LineCount = seed.lineCount;
  Game.MaxLoopCount = seed.maxLoopCount;
  SetGenerationBoard(seed.width, seed.height);
  SetRandomState(seed.randomState);
  BUILDCIR(0);
  SetGenerationBoard(0, 0);
  SetRandomState(ownSequence);
  Game.R = ownR;
  Game.CircleCount = ownCircles;
  Game.LineCount = ownLines;
  Game.MaxLoopCount = ownLoops;
  FitToWindow();
  Begin(seed, source, dailyDate);
  HistoryClear();
  if (allowSave != 0 && Game.AutoSave != 0) SAVEGAME();
  DRAWGAME();
}

void BuildFromBoard(const BoardPuzzle& board, int32_t allowSave) {
  EndSolve();
  GameGuard guard(GameLock());
  RestartClock();
  Game.Circles = board.circles;
  Game.Lines = board.lines;
  if (UpperBound(board.solution) > 0) {
    Game.SolutionCircles = board.solution;
    Game.SolutionLines = board.lines;
  } else {
    // No solution known: the solve lays one out as for a restored game.
    Game.SolutionCircles = {Circle{}};
    Game.SolutionLines = {Line{}};
  }
  FitToWindow();
  Begin(std::nullopt, PuzzleSource::Known);
  HistoryClear();
  if (allowSave != 0 && Game.AutoSave != 0) SAVEGAME();
  DRAWGAME();
}

// Starts a code, or shows why it cannot; the board stays as it was then.
bool StartCode(const std::string& text, int32_t allowSave) {
  const DecodedCode decoded = DecodePuzzleCode(text);
  if (decoded.error != CodeError::None) {
    MessageBoxOk(CodeErrorText(decoded.error));
    return false;
  }
  if (decoded.puzzle.kind == PuzzleCode::Kind::Seed)
    BuildFromSeed(decoded.puzzle.seed, allowSave, PuzzleSource::Known, 0);
  else
    BuildFromBoard(decoded.puzzle.board, allowSave);
  return true;
}

}  // namespace

void BuildPuzzle(int32_t allowSave) {
  GameGuard guard(GameLock());
  const ClientSize before = WindowClientSize();
  const SeedPuzzle seed{RandomState(),    before.width,   before.height,    Game.R,
                        Game.CircleCount, Game.LineCount, Game.MaxLoopCount};
  BUILDCIR(allowSave);
  // A window resized while the pre-scramble pause was up scrambled on two
  // boards; no seed tells that, the board code will.
  const ClientSize after = WindowClientSize();
  const bool told = before.width == after.width && before.height == after.height;
  Begin(told ? std::optional<SeedPuzzle>(seed) : std::nullopt, PuzzleSource::Fresh);
}

void NoteRestoredPuzzle() {
  GameGuard guard(GameLock());
  Begin(std::nullopt, PuzzleSource::Fresh);
}

void SetStartCode(const std::string& code) { startCode = code; }

bool StartGivenCode() {
  const std::string code = std::exchange(startCode, std::string());
  if (code.empty()) return false;
  return StartCode(code, 0);
}

void CopyCode() {
  std::string code;
  {
    GameGuard guard(GameLock());
    code = beginning.code;
  }
  if (code.empty()) {
    ShowShortMessage("This puzzle is too large for a code");
    return;
  }
  ClipboardSetText(code);
  ShowShortMessage(code.size() <= ShownCodeLength ? "Puzzle code copied: " + code
                                                  : std::string("Puzzle code copied"));
}

void PasteCode() {
  const std::optional<std::string> text = ClipboardGetText();
  StartCode(text.value_or(std::string()), 1);
}

void StartDaily() {
  const int32_t date = LocalDate();
  BuildFromSeed(DailyPuzzle(date), 1, PuzzleSource::Daily, date);
}

void RestartPuzzle() {
  EndSolve();
  GameGuard guard(GameLock());
  // The beginning always belongs to the board; a board of other lines would
  // be a puzzle that began without being noted, and is left alone.
  if (beginning.lines != Game.Lines || beginning.circles.size() != Game.Circles.size()) return;
  RestartClock();
  Game.Circles = beginning.circles;
  if (CurrentPuzzleSource() != PuzzleSource::Daily) SetPuzzleSource(PuzzleSource::Known);
  HistoryClear();
  DRAWGAME();
}

void FitBoard() {
  GameGuard guard(GameLock());
  if (SolveRunning()) return;
  const ClientSize client = WindowClientSize();
  // Each circle whole and half a radius clear of the edges (a radius from
  // a hand-edited settings file may be anything).
  const auto inset = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{Game.R} + Game.R / 2, 0, std::numeric_limits<int32_t>::max()));
  const std::optional<BoardFit> fit =
      FitForWindow({&Game.Circles}, client.width, client.height, inset);
  if (!fit) return;
  const std::vector<Circle> before = Game.Circles;
  ApplyFit(*fit, Game.Circles);
  HistoryBoardMove(before);
  // A drag still held ends here, as undo ends one.
  Game.DragCircle = 0;
  DRAWGAME();
}

std::string CurrentPuzzleCode() {
  GameGuard guard(GameLock());
  return beginning.code;
}

}  // namespace shell
