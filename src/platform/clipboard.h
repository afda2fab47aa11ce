// The ways a puzzle code leaves and enters the program beside the command
// line: the clipboard, and on the web page the page's address.
#pragma once

#include <optional>
#include <string>

// Puts text on the clipboard. Caller: copying the puzzle code. On the web
// page the page copies a link to the puzzle, or offers the system's share
// sheet when the copy was asked for by its Share button.
void ClipboardSetText(const std::string& text);

// The clipboard's text, or nothing when it holds none. Caller: pasting a
// code. On the web page: the text of the paste the page last handed over.
std::optional<std::string> ClipboardGetText();

// The code of the puzzle now on the board (empty when it has none). Caller:
// every start of a puzzle. The web page puts it into its address, so that a
// copied address gives the same puzzle; the desktop programs do nothing.
void PuzzleAddressSet(const std::string& code);
