// A short message in the status line.
#pragma once

#include <functional>
#include <string>

// Shows `text` in the status line with one drawing of the board, runs
// `whileShown`, then clears the text without drawing: the message stays on
// the screen until the next drawing, whatever causes it.
//
// The game lock is held for the drawing and for the clearing, not between
// them (unless the caller holds it), so a solve worker is not held up by what
// `whileShown` waits for, such as the completion sound.
void ShowShortMessage(const std::string& text, const std::function<void()>& whileShown = {});
