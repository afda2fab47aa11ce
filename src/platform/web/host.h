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

}  // namespace webhost
