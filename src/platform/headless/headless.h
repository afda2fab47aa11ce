// Control of the headless platform, the one the unit tests link: it records
// every call the program makes into the platform and answers from what the
// test has set up. Nothing here opens a window, plays a sound or sleeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace headless {

// One call that reached the raster, with its whole-pixel arguments.
struct RasterOp {
  enum class Kind { Resize, Clear, Line, Ellipse, SelectFont, Text, Show };
  Kind kind = Kind::Clear;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Resize: x2, y2 = size; Text: x1, y1
  Colour colour = 0;                       // line, outline, clear or text colour
  Colour fill = 0;                         // ellipse fill
  int32_t width = 0;                       // pen width
  std::string text;                        // Text; SelectFont: the face
  int32_t points = 0;                      // SelectFont; Text: points of its font
  std::optional<Colour> background;        // Text
};

struct MenuEntry {
  bool separator = false;
  uint16_t command = 0;
  std::string text;
  uint32_t state = 0;
};

// Everything back to a fresh platform: an 800 x 800 client area, empty logs,
// default metrics, no scripted answers, the fake clock at 0.
void Reset();

// --- surface ---
std::vector<RasterOp> RasterOps();  // a copy, taken under the game lock
void ClearRasterOps();
// Text of n characters measures n * charWidth by charHeight; the line height
// of every font is lineHeight.
void SetTextMetrics(int32_t charWidth, int32_t charHeight, int32_t lineHeight);

// --- window ---
void SetClientSize(int32_t width, int32_t height);
void SetOuterRect(WindowRect rect);
void SetMaximised(bool maximised);
void SetMinimised(bool minimised);
int32_t EndRunCount();

// --- the log of calls: "Beep", "Sound winner", "Speak <utf-8 text>",
// "MessageBoxOk <text>", "MessageBoxOkCancel <text>", "TimerStart 523 250",
// "TimerStop 523", "MenuTrackAt x y", "ThreadStart <stack bytes>",
// "VoiceCreate", "VoiceSetInterest <hex> <hex>", "VoiceSetNotify <message>",
// "EndRun <result>", "WindowMoveTo x y", "WindowSetOuterSize w h".
std::vector<std::string> Log();
void ClearLog();
// Number of log lines equal to `line`.
int CountLog(const std::string& line);

// --- scripted answers ---
void ScriptOkCancel(bool ok);            // next answers of MessageBoxOkCancel (default OK)
void SetVoiceAvailable(bool available);  // what VoiceCreate answers (default true)
bool TimerRunning(uint32_t id);

// The ProcessTerminate of the headless platform throws this.
struct Terminated {
  int32_t exitCode;
};

// --- menu and shortcuts as built ---
std::vector<MenuEntry> Menu();
std::vector<Accelerator> Accelerators();

// --- threads and time ---
enum class ThreadMode {
  Inline,  // ThreadStartDetached runs the body to its end before returning
  Real,    // a real thread; JoinThreads waits for all of them
};
void SetThreadMode(ThreadMode mode);
void JoinThreads();
void SetThreadStartFails(bool fails);
// Milliseconds the fake clock has advanced through SleepMilliseconds.
uint64_t SleptMilliseconds();
// Called (outside any lock the program holds) at every SleepMilliseconds.
void SetSleepHook(std::function<void(uint32_t ms)> hook);
void SetTimeOfDay(double seconds);
// What LocalDate answers (YYYYMMDD; 20260101 after Reset).
void SetLocalDate(int32_t date);

// --- clipboard and the puzzle's address ---
// What ClipboardGetText answers: text, or nothing (no text on the clipboard).
void SetClipboardText(std::optional<std::string> text);
// The text last put on the clipboard (ClipboardSetText also logs "Clipboard <text>").
std::optional<std::string> ClipboardText();
// The code last handed to PuzzleAddressSet; empty before the first.
std::string PuzzleAddress();

// What HostSwitchDefaults answers (default: the desktop's, both off).
void SetSwitchDefaults(int32_t highlight, int32_t crossMarks);

// --- files ---
// Folder answered by SettingsFolder (default: the working folder, "").
void SetSettingsFolder(const std::string& folder);
// The next file write (FileWriteAll) number `afterWrites` (0 = the very next)
// fails with `errorNumber`, once.
void FailFileWrite(int afterWrites, int errorNumber);
// The same for reads (FileReadAll): read number `afterReads` fails, once.
void FailFileRead(int afterReads, int errorNumber);
// The program stops short, as at a kill, at the change of the files
// (FileWriteAll, FileDelete, FileReplace) number `afterChanges` (0 = the very
// next), once: that call throws Cut and changes nothing. -1: none is cut.
struct Cut {};
void CutFileChanges(int afterChanges);
// The most bytes one FileReadAll has read since the last Reset.
size_t LargestFileRead();

}  // namespace headless
