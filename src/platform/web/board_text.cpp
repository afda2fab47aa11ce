// The board's texts as words for the page. The program draws the stats line,
// the clicks, the clock, the status line and the crossover list as pixels on
// the canvas; the page also keeps them as text that a screen reader reads
// (VennixPage.boardText). They are caught on their way to the raster, told
// apart by the places the overlays give them (and by their form, since a
// circle's number may happen to stand at one of those places), and sent when
// a shown picture changed them. The records, which the board shows only on
// request, come along from the state.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "core/state.h"
#include "core/texts.h"
#include "core/utf8.h"
#include "platform/web/host.h"
#include "platform/window.h"

namespace webhost {
namespace {

struct BoardText {
  std::string stats, clicks, time, status, crossings, records;
  bool operator==(const BoardText&) const = default;
};

BoardText drawing;  // the picture being drawn; guarded by the game lock
BoardText sent;     // guarded by the game lock

// A text of blank-led numbers only: " 7" (a circle's or a line's number),
// " 2 7" (a row of the crossover list). Counts the numbers.
int NumbersIn(const std::string& text) {
  int numbers = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != ' ' && text[i] != '-') return 0;
    ++i;
    const size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digits) return 0;
    ++numbers;
  }
  return numbers;
}

std::mutex toggleLock;
std::map<uint16_t, bool> toggles;  // guarded by toggleLock

}  // namespace

bool NoteText(int32_t x, int32_t y, const std::string& text) {
  const ClientSize board = WindowClientSize();
  const int numbers = NumbersIn(text);
  const std::string words = Utf8OrLatin1(text);
  if (x == 10 && y == 0 && text.starts_with("Nodes:")) {
    drawing.stats = words;
  } else if (numbers == 0 && x == board.width - 150 && y == board.height - 80) {
    drawing.clicks = words;
  } else if (numbers == 0 && x == board.width - 150 && y == board.height - 40) {
    drawing.time = words;
  } else if (numbers == 0 && x == 10 && y == board.height - 50) {
    drawing.status = words;
  } else if (numbers == 2 && x == 10) {
    if (!drawing.crossings.empty()) drawing.crossings += '\n';
    drawing.crossings += words;
  } else {
    return false;
  }
  return true;
}

void NoteShown() {
  drawing.records = "Records: Easy " + TimeText(Game.RecordEasy) + ", Medium " +
                    TimeText(Game.RecordMedium) + ", Hard " + TimeText(Game.RecordHard);
  BoardText shown = std::move(drawing);
  drawing = {};
  if (shown == sent) return;
  sent = shown;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        VennixPage.boardText(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), UTF8ToString($3),
                             UTF8ToString($4), UTF8ToString($5));
        _free($0);
        _free($1);
        _free($2);
        _free($3);
        _free($4);
        _free($5);
      },
      PageString(shown.stats), PageString(shown.clicks), PageString(shown.time),
      PageString(shown.status), PageString(shown.crossings), PageString(shown.records));
}

void ShowToggle(uint16_t command, bool on) {
  {
    std::lock_guard<std::mutex> guard(toggleLock);
    auto known = toggles.find(command);
    if (known != toggles.end() && known->second == on) return;
    toggles[command] = on;
  }
  MAIN_THREAD_ASYNC_EM_ASM({ VennixPage.setToggle($0, $1 != 0); }, command, on ? 1 : 0);
}

}  // namespace webhost
