// The event handler of the main window: start-up, the drag, the clock, the
// context menu and every menu command. It owns the drag state and the two
// counters of a game (Clicks, Ticks).
//
// Every response that changes the board holds the game lock while it does, so
// a solve worker never sees a half-done change. The lock is not held across
// the popup menu (its nested event loop may stay open for long and a worker
// must keep running meanwhile), nor around procedures that take it themselves
// and then wait outside it (completion plays its sound unlocked, the saved
// game and the records show their messages themselves).
#include "shell/events.h"

#include <vector>

#include "core/crossings.h"
#include "core/difficulty.h"
#include "core/generation.h"
#include "core/geometry.h"
#include "core/lock.h"
#include "core/random.h"
#include "core/solve.h"
#include "core/state.h"
#include "feedback/completion.h"
#include "feedback/voice.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "shell/history.h"
#include "shell/keyboard_play.h"
#include "shell/menu.h"
#include "shell/puzzles.h"
#include "shell/window.h"
#include "store/saved_game.h"
#include "store/settings.h"
#include "view/board.h"
#include "view/surface.h"

namespace shell {
namespace {

void SelectTextFont() { SurfaceSelectFont(Game.SmallFont != 0 ? SmallTextFont : LargeTextFont); }

// The clock of a new game: the timer re-armed, both counters back to 0.
void RestartClock() {
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  Game.Ticks = 0;
  Game.Clicks = 0;
}

void Initialise() {
  GameGuard guard(GameLock());
  INITIALI();
  TimerStart(ID_TIMER, TIMER_PERIOD_MS);
  BUILDACC();
  SeedRandom(TimeOfDaySeconds());
  SETTINGS("get");
  SelectTextFont();
  // Every run starts without the pre-scramble pause, whatever was saved.
  Game.ShowPause = 0;
  CREATECO();
  SETMENUS();
  ShowPlaySwitches();
  RESIZEWI();
  // A save that a crash cut short is finished before anyone reads it.
  CompleteSavedGame();
  // The first game of a run is never auto-saved. A code given at start
  // makes it, unless it is refused.
  if (!StartGivenCode()) BuildPuzzle(0);
  DRAWGAME();
}

// New Game and the difficulties. A running solve is told to stop first, so it
// never moves the circles of the new board.
void NewGame(const Difficulty* difficulty) {
  EndSolve();
  GameGuard guard(GameLock());
  RestartClock();
  if (difficulty != nullptr) {
    Game.CircleCount = difficulty->circleCount;
    Game.LineCount = difficulty->lineCount;
    SETMENUS();
  }
  BuildPuzzle(1);
  HistoryClear();
  DRAWGAME();
}

// Undo and redo move one circle back or forth and redraw, so the colours and
// the count follow; clicks, the clock and completion stay as they are. A drag
// still held counts as released, so it ends here. While a solve moves the
// circles, neither does anything.
void Revisit(bool (*step)()) {
  GameGuard guard(GameLock());
  if (SolveRunning() || !step()) return;
  Game.DragCircle = 0;
  DRAWGAME();
}

// A restore that succeeded replaced the board; a refused one left it as it
// was, and its history stays.
void RestoreGame() {
  std::vector<Circle> circles;
  std::vector<Line> lines;
  {
    GameGuard guard(GameLock());
    circles = Game.Circles;
    lines = Game.Lines;
  }
  const unsigned restored = RestoredBoards();
  // Ends a running solve itself, and only when the restore succeeds.
  RESTOREG();
  GameGuard guard(GameLock());
  if (Game.Circles != circles || Game.Lines != lines) HistoryClear();
  if (RestoredBoards() != restored) NoteRestoredPuzzle();
}

// Solve begins a new history once its worker runs; a board without a
// solution changes nothing.
void Solve() {
  // Stops the clock and starts the worker; nothing while one runs.
  StartSolve();
  GameGuard guard(GameLock());
  if (SolveRunning()) HistoryClear();
}

enum class Redraw { No, Yes };

void Toggle(int32_t& flag, Redraw redraw) {
  GameGuard guard(GameLock());
  flag ^= 1;
  SETMENUS();
  if (redraw == Redraw::Yes) DRAWGAME();
}

void ToggleSmallFont() {
  GameGuard guard(GameLock());
  Game.SmallFont ^= 1;
  SETMENUS();
  SelectTextFont();
  DRAWGAME();
}

void Command(uint16_t id) {
  switch (id) {
    case IDM_NEWGAME: NewGame(nullptr); break;
    case IDM_EXIT: WindowEndRun(0); break;
    case IDM_EASY:
    case IDM_MEDIUM:
    case IDM_HARD: NewGame(DifficultyOfCommand(id)); break;
    case IDM_CNUMBERS: Toggle(Game.ShowCNumbers, Redraw::Yes); break;
    case IDM_LNUMBERS: Toggle(Game.ShowLNumbers, Redraw::Yes); break;
    case IDM_CROSSLIST: Toggle(Game.ShowCrossList, Redraw::Yes); break;
    case IDM_PAUSE: Toggle(Game.ShowPause, Redraw::Yes); break;
    case IDM_SMALLFONT: ToggleSmallFont(); break;
    case IDM_SAVEGAME: SAVEGAME(); break;
    case IDM_RESTOREGAME: RestoreGame(); break;
    case IDM_AUTOSAVE: Toggle(Game.AutoSave, Redraw::No); break;
    case IDM_STATS: Toggle(Game.ShowStats, Redraw::Yes); break;
    case IDM_TIME: Toggle(Game.ShowTime, Redraw::Yes); break;
    case IDM_SHOWRECORDS: SHOWRECO(); break;
    case IDM_CELEBRATE: Toggle(Game.Celebrate, Redraw::No); break;
    case IDM_HIDECIRCLES: Toggle(Game.HideCircles, Redraw::Yes); break;
    case IDM_RESETRECORDS: RESETREC(); break;
    case IDM_QUICKSOLVE: Toggle(Game.QuickSolve, Redraw::No); break;
    case IDM_SOLVE: Solve(); break;
    case IDM_UNDO: Revisit(HistoryUndo); break;
    case IDM_REDO: Revisit(HistoryRedo); break;
    case IDM_RESTART: RestartPuzzle(); break;
    case IDM_DAILY: StartDaily(); break;
    case IDM_FIT: FitBoard(); break;
    case IDM_COPYCODE: CopyCode(); break;
    case IDM_PASTECODE: PasteCode(); break;
    case IDM_HIGHLIGHT: ToggleHighlight(); break;
    case IDM_MARKS: ToggleCrossMarks(); break;
    default:
      // Enter and Escape arrive here as 1 and 2, like any unknown id.
      break;
  }
}

void TimerTick() {
  GameGuard guard(GameLock());
  if (Game.ShowTime == 0) return;
  Game.Ticks++;
  DRAWGAME();
}

void PointerMove(uintptr_t buttons, intptr_t point) {
  if ((buttons & MK_LBUTTON) == 0) {
    PlayPointerIdle();
    return;
  }
  GameGuard guard(GameLock());
  // The held number may be left over from a bigger game (the button went down
  // outside the window after a smaller game began): there is nothing to drag.
  const int32_t held = Game.DragCircle;
  if (held < 1 || held > UpperBound(Game.Circles)) return;
  const auto p = static_cast<uintptr_t>(point);
  Game.Circles[static_cast<size_t>(held)] = {LowWord(p) + Game.DragDX, HighWord(p) + Game.DragDY};
  DRAWGAME();
}

void LeftPress(intptr_t point) {
  GameGuard guard(GameLock());
  const auto p = static_cast<uintptr_t>(point);
  const Circle at{LowWord(p), HighWord(p)};
  Game.DragCircle = CIRCLEUN(at);
  PlayPointerPress();
  if (Game.DragCircle == 0) return;
  const Circle& pressed = Game.Circles[static_cast<size_t>(Game.DragCircle)];
  Game.DragDX = pressed.x - at.x;
  Game.DragDY = pressed.y - at.y;
  Game.Clicks++;
  // A solve's own moves would make a recorded drag meaningless.
  if (!SolveRunning()) HistoryPress(Game.DragCircle, pressed);
}

void LeftRelease() {
  int32_t crossings = 0;
  {
    GameGuard guard(GameLock());
    HistoryRelease();
    PlayPointerRelease();
    crossings = GETCROSS();
  }
  // Completion takes the lock itself and plays its sound without it.
  if (crossings == 0) CELEBRAT();
}

void ContextMenu(intptr_t point) {
  // Signed halves: the keyboard's request carries (-1, -1), and screens left
  // of or above the primary one have negative coordinates.
  const auto p = static_cast<uintptr_t>(point);
  MenuTrackAt(static_cast<int16_t>(LowWord(p)), static_cast<int16_t>(HighWord(p)));
}

// Keyboard play's keys first; with no circle chosen, Enter and Escape are
// the commands 1 and 2 they always were.
void KeyDown(uintptr_t key, intptr_t flags) {
  if (PlayKey(LowWord(key), (flags & KEY_SHIFT_HELD) != 0)) return;
  if (key == VK_RETURN) Command(IDOK);
  if (key == VK_ESCAPE) Command(IDCANCEL);
}

}  // namespace

intptr_t DLGPROC(WindowHandle /*window*/, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_INITDIALOG: Initialise(); break;
    case WM_DESTROY: SETTINGS("save"); break;
    case WM_CONTEXTMENU: ContextMenu(lParam); break;
    case WM_SIZE: RESIZEWI(); break;
    case WM_TIMER: TimerTick(); break;
    case WM_COMMAND: Command(LowWord(wParam)); break;
    case WM_MOUSEMOVE: PointerMove(wParam, lParam); break;
    case WM_LBUTTONUP: LeftRelease(); break;
    case WM_LBUTTONDOWN: LeftPress(lParam); break;
    case WM_KEYDOWN: KeyDown(wParam, lParam); break;
    default:
      // WM_HELP and the voice's notifications among them: no response.
      break;
  }
  return 0;
}

}  // namespace shell
