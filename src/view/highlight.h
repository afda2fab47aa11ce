// What the board shows beyond its plain picture: the highlight of the circle
// being moved (its lines wider and on top, it and its neighbours with a heavy
// outline), the dashed focus ring of the circle keyboard play has chosen, and
// the crossing marks. None of them changes a line's colour or the count; with
// both switches off and no circle chosen the board draws none of them.
#pragma once

#include <cstdint>
#include <vector>

// The lines and circles the highlight shows, by number; empty when the
// switch is off or no circle is being moved.
struct HighlightSet {
  std::vector<uint8_t> lines;    // by line number: a line of the moving circle
  std::vector<uint8_t> circles;  // by circle number: the moving circle or a neighbour
  bool any = false;
};

// Pen widths of the highlight: the lines of the moving circle and the
// outlines of it and its neighbours.
inline constexpr int32_t HighlightLineWidth = 7;
inline constexpr int32_t HighlightOutlineWidth = 6;

// Radius of a crossing mark, a white disc ringed in black.
inline constexpr int32_t CrossMarkRadius = 6;

// The set of the current board. The caller holds the game lock.
HighlightSet CurrentHighlight();

// Draws the highlighted lines again, wide, each in its own crossing colour,
// with their numbers when those are shown. After the plain lines, before the
// circles.
void DrawHighlightedLines(const HighlightSet& set, bool small);

// The focus ring around the chosen circle, after the circles.
void DrawFocusRing();

// A mark at the meeting point of every pair the count finds crossing, after
// the circles, so that none hides under one.
void DrawCrossingMarks();
