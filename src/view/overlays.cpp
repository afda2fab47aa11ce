// The text overlays: what they say and where they stand. The row pitch of the
// crossover list comes from the measured width of "X", so it follows the font.
#include "view/overlays.h"

#include <string>
#include <string_view>

#include "core/crossings.h"
#include "core/lock.h"
#include "core/rounding.h"
#include "core/state.h"
#include "core/texts.h"
#include "platform/window.h"
#include "view/surface.h"

namespace {

constexpr std::string_view RowBreak = "\r\n";

std::string StatsText(int32_t circles, int32_t lines, int32_t crossings) {
  return "Nodes: " + NumberText(circles) + "    Lines: " + NumberText(lines) +
         "    CrossOvers: " + NumberText(crossings);
}

}  // namespace

void DISPLAYE() {
  GameGuard guard(GameLock());
  // The client area is read at every drawing: the window may have been resized
  // since the last one.
  ClientSize client = WindowClientSize();
  const double w = client.width;
  const double h = client.height;

  // The recount runs whatever is shown, so CrossList and the count always
  // describe the layout just drawn.
  int32_t crossings = GETCROSS();

  if (Game.ShowCrossList != 0) DISPLAYC();
  if (Game.ShowStats != 0) {
    SurfaceMoveTo(10, 0);
    SurfacePrint(StatsText(UpperBound(Game.Circles), UpperBound(Game.Lines), crossings));
  }
  if (Game.ShowTime != 0) {
    SurfaceMoveTo(w - 150, h - 80);
    SurfacePrint(std::to_string(Game.Clicks) + " clicks");
    SurfaceMoveTo(w - 150, h - 40);
    SurfacePrint(TimeText(Game.Ticks));
  }
  SurfaceMoveTo(10, h - 50);
  SurfacePrint(Game.StatusText);
}

void DISPLAYC() {
  GameGuard guard(GameLock());
  const bool small = Game.SmallFont != 0;
  const std::string& list = Game.CrossList;

  if (!list.empty()) {
    SurfaceMoveTo(10, small ? 30 : 60);
    SurfacePrint("CrossOvers:");
  }

  // The pitch is built from the width of "X", not its height.
  const double pitch = SurfaceTextSize("X").width + (small ? 10 : 20);
  const double top = small ? 50 : 100;

  // Rows that start at or below the bottom edge cannot show a pixel; the
  // list is drawn down to the edge and no further.
  const int32_t bottom = SurfaceHeight();

  // An empty list is one empty row, which draws nothing.
  size_t start = 0;
  for (int64_t row = 0;; ++row) {
    const double y = top + pitch * static_cast<double>(row);
    if (RoundToInt32(y) >= bottom) break;
    size_t end = list.find(RowBreak, start);
    SurfaceMoveTo(10, y);
    SurfacePrint(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + RowBreak.size();
  }
}
