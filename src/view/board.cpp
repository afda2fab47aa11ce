// Drawing the whole board from the game state: background, lines in their
// crossing colours, line numbers, circles, circle numbers, then the overlays,
// and the finished picture shown in one step.
//
// The whole drawing holds the game lock, so a solve worker and the
// user-interface thread never interleave their drawings and the recount in
// the overlays never rebuilds CrossList twice at once.
#include "view/board.h"

#include <string>
#include <utility>
#include <vector>

#include "core/crossings.h"
#include "core/lock.h"
#include "core/state.h"
#include "core/texts.h"
#include "view/colour.h"
#include "view/highlight.h"
#include "view/overlays.h"
#include "view/surface.h"

namespace {

// Circle numbers of a line come from the saved files too; only a hand-made
// file can hold one beyond the array, and such a line is not drawn.
bool IsCircleNumber(int32_t n) { return n >= 0 && n <= UpperBound(Game.Circles); }

// The circle-number offset of the large font is 0.7 R with 0.7 held as a
// 32-bit float: with R = 20 the text starts 13.9999998 above the centre, which
// the surface takes to 14.
constexpr float LargeNumberRise = 0.7f;

GameState lastBoard;     // the key of the last drawing
bool keptBoard = false;  // the surface keeps the picture of lastBoard

void DrawBoard(bool small, double r);

}  // namespace

GameState BoardPictureKey(GameState& game) {
  // Only the overlays draw the texts and the counters of a game; the
  // solution, the records and the spoken sentence are drawn by nobody.
  struct SetAside {
    GameState& game;
    std::string crossList = std::move(game.CrossList);
    std::string statusText = std::move(game.StatusText);
    std::u16string speechText = std::move(game.SpeechText);
    std::vector<Circle> solutionCircles = std::move(game.SolutionCircles);
    std::vector<Line> solutionLines = std::move(game.SolutionLines);
    ~SetAside() {
      game.CrossList = std::move(crossList);
      game.StatusText = std::move(statusText);
      game.SpeechText = std::move(speechText);
      game.SolutionCircles = std::move(solutionCircles);
      game.SolutionLines = std::move(solutionLines);
    }
  };
  GameState key = [&] {
    SetAside aside{game};
    return GameState(game);
  }();
  key.CrossList.clear();
  key.StatusText.clear();
  key.SpeechText.clear();
  key.Ticks = 0;
  key.Clicks = 0;
  key.DragDX = 0;
  key.DragDY = 0;
  key.LoopCount = 0;
  key.RecordEasy = 0;
  key.RecordMedium = 0;
  key.RecordHard = 0;
  key.SolutionCircles.clear();
  key.SolutionLines.clear();
  return key;
}

void DRAWGAME() {
  GameGuard guard(GameLock());
  const bool small = Game.SmallFont != 0;
  // Coordinates are formed as reals: the midpoint is not an integer division,
  // and no sum of two centres can overflow.
  const double r = Game.R;

  // A board that did not change since the last drawing (a clock tick) is
  // put back as the surface kept it; the overlays are drawn afresh on it.
  GameState key = BoardPictureKey(Game);
  const bool same = key == lastBoard;
  if (!(same && keptBoard && SurfaceRestoreBoard())) {
    DrawBoard(small, r);
    // Kept once the board holds still for a second drawing, so a drag does
    // not pay for a copy at every step.
    keptBoard = same && SurfaceKeepBoard();
  }
  lastBoard = std::move(key);

  DISPLAYE();
  SurfaceShow();
}

namespace {

void DrawBoard(bool small, double r) {
  SurfaceClear(BoardGrey);

  // Every line's colour is LINECOLO's for its own ends; the kept analysis
  // gives them all at once, rechecking only what moved since the last drawing.
  BoardLineColours();
  const int32_t lineCount = UpperBound(Game.Lines);
  for (int32_t i = 1; i <= lineCount; ++i) {
    const Line line = Game.Lines[static_cast<size_t>(i)];
    if (!IsCircleNumber(line.c1) || !IsCircleNumber(line.c2)) continue;
    const Circle a = Game.Circles[static_cast<size_t>(line.c1)];
    const Circle b = Game.Circles[static_cast<size_t>(line.c2)];
    SurfaceMoveTo(a.x, a.y);
    const Colour colour = static_cast<Colour>(BoardLineColour(i));
    SurfaceLineTo(b.x, b.y, colour);
    if (Game.ShowLNumbers != 0) {
      const double d = small ? 0 : 10;
      SurfaceMoveTo((static_cast<double>(a.x) + b.x) / 2 - d,
                    (static_cast<double>(a.y) + b.y) / 2 - d);
      SurfacePrint(NumberText(i));
    }
  }

  const HighlightSet highlight = CurrentHighlight();
  DrawHighlightedLines(highlight, small);

  const int32_t width = SurfaceLineWidth();
  const int32_t circleCount = UpperBound(Game.Circles);
  for (int32_t i = 1; i <= circleCount; ++i) {
    const double x = Game.Circles[static_cast<size_t>(i)].x;
    const double y = Game.Circles[static_cast<size_t>(i)].y;
    const bool heavy = highlight.any && highlight.circles[static_cast<size_t>(i)];
    if (heavy) SurfaceSetLineWidth(HighlightOutlineWidth);
    if (Game.HideCircles == 0) SurfaceEllipse(x - r, y - r, x + r, y + r, Black, CircleFill);
    if (heavy) SurfaceSetLineWidth(width);
    if (Game.ShowCNumbers != 0) {
      if (small)
        SurfaceMoveTo(x - r / 2, y - r / 2);
      else
        SurfaceMoveTo(x - r, y - static_cast<double>(LargeNumberRise) * r);
      SurfacePrint(NumberText(i));
    }
  }

  DrawFocusRing();
  DrawCrossingMarks();
}

}  // namespace
