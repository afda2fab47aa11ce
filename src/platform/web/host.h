// What the parts of the web page's program share. The program runs on a
// worker thread of the page (its "user-interface thread"); the page's own
// thread owns the canvas, the menu, the boxes, the storage and the sound, and
// talks to the program only through the message queue below. The program asks
// the page for things with Emscripten's calls on the page's thread: drawing
// and other one-way requests without waiting, measurements and storage with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/state.h"
#include "platform/window.h"

namespace webhost {

// Messages of the page to the program beside the window messages of
// shell/messages.h. Numbers above 0x8000 belong to the application on
// Windows too, so they never meet a window message.
constexpr uint32_t WebBoxAnswer = 0x8001;     // wParam: 1 OK, 2 Cancel
constexpr uint32_t WebMenuClosed = 0x8002;    // a chosen item follows as WM_COMMAND
constexpr uint32_t WebCloseRequest = 0x8003;  // the page is going away or asked to end
constexpr uint32_t WebEndRun = 0x8004;        // WindowEndRun asked from another thread
// Restore Game for the files the page just stored from the player's disk; the
// page then hears whether the restore took them (VennixPage.uploadRestored).
constexpr uint32_t WebRestoreUpload = 0x8005;
// The page may go away without notice (hidden, reloaded, discarded by the
// browser): the puzzle in progress goes to the tab's own storage and the
// settings are written, so the next start of this tab goes on from there.
constexpr uint32_t WebCheckpoint = 0x8006;

// At the start of a run, once the settings are read: tells the page the
// settings as this tab has them (what its later writes are merged against),
// and puts back the puzzle in progress the tab kept, when there is one.
void StartTabStorage();

// A finger's press at lParam (board pixels, packed as a mouse point); wParam
// is the finger's reach in board pixels: a press that far outside a circle
// still takes it (PressPointFor). The pointer moves of that drag follow as
// WM_MOUSEMOVE at the finger's place.
constexpr uint32_t WebTouchPress = 0x8007;
// A finger held still for a while, with the parameters of WebTouchPress: on
// or beside a circle it is that press (the player holds the circle before
// moving it), elsewhere the menu's request from the board, opened at the
// finger as the keyboard's request opens it at the pointer.
constexpr uint32_t WebTouchHold = 0x8008;

// Queues a message for the program; any thread (the page's among them).
// A pointer move replaces a move still waiting, as Windows merges them.
void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);

// The program's thread: true on it.
bool OnUiThread();
void MarkUiThread();

// Runs the program's event loop until `done` answers true or the run ends.
// While `modal` is set (a box or the menu is open) only timer ticks, sizes
// and the page's own answers are handled; pointer and key input is dropped,
// since the page shows the box over the board.
enum class Modal { No, Yes };
void Pump(const std::function<bool()>& done, Modal modal);

// From now on (true) messages reach DLGPROC. Caller: main.
void SetDelivering(bool delivering);
// True once the run has ended (Exit, the page closing, the error box).
bool RunEnded();
// Ends the run: the loop stops and the timers are dropped.
void MarkRunEnded();

// The timers of the main window, ticked by the event loop.
void ArmTimer(uint32_t id, uint32_t periodMs);
void DisarmTimer(uint32_t id);

// The page's size in CSS pixels, as the page last reported it.
void NoteClientSize(int32_t width, int32_t height);

// A copy of the text in memory the page frees (for requests that do not wait).
char* PageString(const std::string& text);

// A beep or a box on the program's thread: how a refusal reaches the player.
// Counted, so the host can tell whether a request it ran was refused.
void NoteAlert();

// A message box is open from its show until the page reports the answer.
bool BoxIsOpen();

// The popup menu is open from its show until the page reports it closed.
bool MenuIsOpen();
void MarkMenuOpen();

// The puzzle code the page's address ends in ("#CODE"), or empty. Caller:
// main, before Initialise.
std::string AddressCode();

// The result of a modal request the page answered (box), -1 while none.
int32_t TakeBoxAnswer();

// ---- The circles within the player's reach (board_reach.cpp) ----
// The program's thread, on a resize of the page from `from` to `to`: when a
// circle of the board or of its solution would stand outside the new board,
// every one of them is moved by the ratio of the two sizes, each axis on its
// own (a map that keeps every crossing as it was, so turning a phone back
// puts them back), and the undo history starts anew. True when they moved.
bool FitBoard(ClientSize from, ClientSize to);
// The program's thread, after Restore Game or Restart: a board whose
// circles stand outside the page's board (a saved game from a desktop
// program's larger window, a first layout from before the phone turned) is
// moved in as by FitBoard, and drawn again.
void BringBoardInReach();
// Where a finger's press at `finger` takes hold: the finger's own place when
// a circle is under it, else a point inside the circle nearest to it whose
// rim is within `reach` board pixels, else the finger's place.
Circle PressPointFor(Circle finger, int32_t reach);
// True when a circle is under the point.
bool OnCircle(Circle point);

// ---- The board's texts for the page (board_text.cpp) ----
// Every text the raster draws, with its place, and the show that ends a
// picture: the page gets the stats line, the clicks, the clock, the status
// line, the crossover list and the records as text whenever a shown picture
// changed them. Callers: the raster, under the game lock. True when the text
// is one of those.
bool NoteText(int32_t x, int32_t y, const std::string& text);
void NoteShown();
// The on/off state of a switch of the additions (IDM_HIGHLIGHT, IDM_MARKS),
// shown by its button on the page's toolbar; any thread. Sent when changed.
void ShowToggle(uint16_t command, bool on);

}  // namespace webhost
