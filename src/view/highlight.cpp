// The highlight of the moving circle, the focus ring of keyboard play and the
// crossing marks, drawn with the surface's lines and ellipses inside the
// board drawing.
#include "view/highlight.h"

#include <cmath>
#include <numbers>

#include "core/crossings.h"
#include "core/state.h"
#include "core/texts.h"
#include "view/colour.h"
#include "view/surface.h"

namespace {

constexpr Colour MarkFill = MakeColour(255, 255, 255);

bool IsCircle(int32_t n) { return n >= 1 && n <= UpperBound(Game.Circles); }
// A line's ends may name circles beyond the board only in a hand-made file;
// such a line is not drawn, so it is not highlighted either.
bool IsEnd(int32_t n) { return n >= 0 && n <= UpperBound(Game.Circles); }

const Circle& Centre(int32_t n) { return Game.Circles[static_cast<size_t>(n)]; }

}  // namespace

HighlightSet CurrentHighlight() {
  HighlightSet set;
  const int32_t moving = Game.MovingCircle;
  if (Game.Highlight == 0 || !IsCircle(moving)) return set;
  set.any = true;
  set.lines.assign(Game.Lines.size(), 0);
  set.circles.assign(Game.Circles.size(), 0);
  set.circles[static_cast<size_t>(moving)] = 1;
  for (size_t k = 1; k < Game.Lines.size(); ++k) {
    const Line& line = Game.Lines[k];
    if (!IsEnd(line.c1) || !IsEnd(line.c2)) continue;
    if (line.c1 != moving && line.c2 != moving) continue;
    set.lines[k] = 1;
    set.circles[static_cast<size_t>(line.c1 == moving ? line.c2 : line.c1)] = 1;
  }
  set.circles[0] = 0;
  return set;
}

void DrawHighlightedLines(const HighlightSet& set, bool small) {
  if (!set.any) return;
  const int32_t width = SurfaceLineWidth();
  for (size_t k = 1; k < set.lines.size(); ++k) {
    if (!set.lines[k]) continue;
    const Line& line = Game.Lines[k];
    const Circle& a = Centre(line.c1);
    const Circle& b = Centre(line.c2);
    SurfaceSetLineWidth(HighlightLineWidth);
    SurfaceMoveTo(a.x, a.y);
    SurfaceLineTo(b.x, b.y, static_cast<Colour>(BoardLineColour(static_cast<int32_t>(k))));
    SurfaceSetLineWidth(width);
    // The wide line would cover its own number.
    if (Game.ShowLNumbers != 0) {
      const double d = small ? 0 : 10;
      SurfaceMoveTo((static_cast<double>(a.x) + b.x) / 2 - d,
                    (static_cast<double>(a.y) + b.y) / 2 - d);
      SurfacePrint(NumberText(static_cast<int64_t>(k)));
    }
  }
}

void DrawFocusRing() {
  if (!IsCircle(Game.FocusCircle)) return;
  // Twelve dashes on a circle a little outside the chosen one.
  constexpr int Steps = 24;
  const Circle& c = Centre(Game.FocusCircle);
  const double radius = std::abs(static_cast<double>(Game.R)) + 8;
  auto at = [&](int step, double& x, double& y) {
    const double angle = 2 * std::numbers::pi * step / Steps;
    x = c.x + radius * std::cos(angle);
    y = c.y + radius * std::sin(angle);
  };
  for (int step = 0; step < Steps; step += 2) {
    double x = 0, y = 0;
    at(step, x, y);
    SurfaceMoveTo(x, y);
    at(step + 1, x, y);
    SurfaceLineTo(x, y, Black);
  }
}

void DrawCrossingMarks() {
  if (Game.CrossMarks == 0) return;
  for (const LinePair& pair : BoardCrossingPairs()) {
    const Line& one = Game.Lines[static_cast<size_t>(pair.first)];
    const Line& two = Game.Lines[static_cast<size_t>(pair.second)];
    const double x1 = Centre(one.c1).x, y1 = Centre(one.c1).y;
    const double dx1 = Centre(one.c2).x - x1, dy1 = Centre(one.c2).y - y1;
    const double x3 = Centre(two.c1).x, y3 = Centre(two.c1).y;
    const double dx2 = Centre(two.c2).x - x3, dy2 = Centre(two.c2).y - y3;
    // The place along the first line where the second meets it.
    const double den = dy1 * dx2 - dx1 * dy2;
    if (den == 0) continue;
    const double s = (dx2 * (y1 - y3) + dy2 * (x3 - x1)) / -den;
    const double x = x1 + dx1 * s, y = y1 + dy1 * s;
    constexpr double r = CrossMarkRadius;
    SurfaceEllipse(x - r, y - r, x + r, y + r, Black, MarkFill);
  }
}
