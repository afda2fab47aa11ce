// Keyboard play and the board's two display switches.
//
// Tab and Shift+Tab, or a circle's number typed on the digit keys, choose a
// circle (Game.FocusCircle, drawn with a focus ring); the arrow keys move it,
// 4 pixels a press, 24 with Shift; Enter or Space ends the move as a release
// of the left button does (a click counted, completion checked); Escape puts
// the circle back where the move began and gives up the choice. With no
// circle chosen these keys are not keyboard play's, and the handler goes on
// with them as it always did. While a solve moves the circles, keys that
// move circles do nothing.
//
// The highlight shows the circle being moved (by the pointer or the
// keyboard) with its neighbours and its lines; the crossing marks mark every
// pair the count finds crossing. Both switches only draw.
#pragma once

#include <cstdint>

namespace shell {

// A key from WM_KEYDOWN: virtual-key code and whether Shift is held. True
// when keyboard play took the key; false leaves it to the handler.
bool PlayKey(uint16_t key, bool shift);

// True while keyboard play has a circle chosen: Enter and Escape are then
// its keys. Callers: the Windows program's message loop, which otherwise
// leaves those two keys to the dialog manager.
bool PlayHasChosenCircle();

// The left button went down (Game.DragCircle is already the circle under
// it): keyboard play gives up its choice, and the highlight follows the
// pressed circle. The caller holds the game lock.
void PlayPointerPress();

// The left button came up: the pointer's circle no longer moves. The caller
// holds the game lock.
void PlayPointerRelease();

// The pointer moved with the left button up: a release the window never saw
// (outside it) ended the drag. Takes the game lock.
void PlayPointerIdle();

// A new history began (a new puzzle, a restore, a solve): no choice and no
// move of keyboard play outlives the board it was made on. The caller holds
// the game lock.
void PlayForget();

// IDM_HIGHLIGHT and IDM_MARKS: toggle the switch and redraw.
void ToggleHighlight();
void ToggleCrossMarks();

// Shows both switches where the platform shows them (the web page's
// toolbar). Caller: Initialise, after the settings are loaded.
void ShowPlaySwitches();

}  // namespace shell
