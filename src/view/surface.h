// The drawing surface: the only way the program draws. The surface fills the
// main window's client area and keeps its picture in an off-screen buffer that
// reaches the screen at SurfaceShow (or when the window system asks for it).
//
// Coordinates may be fractional; the surface rounds each to the nearest pixel,
// halves to even. Each operation holds the game lock for its own duration, and
// acts only on a thread that has attached the surface: elsewhere it does
// nothing. The surface keeps its settings (current position, line width, text
// colours, font) between operations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window.h"
#include "view/colour.h"
#include "view/font.h"

enum class SurfaceMode { Buffered };

// Makes the board surface (control `controlId` of `window`) the calling
// thread's drawing target. Callers: the program entry, each solve worker.
void SurfaceAttach(WindowHandle window, int32_t controlId, SurfaceMode mode);

// True when the calling thread has attached the surface.
bool SurfaceAttached();

// New buffer of at least 1 x 1 pixel; the old picture's top-left part is kept.
void SurfaceResize(int32_t width, int32_t height);

// Later text uses this font; the line height follows it. The font object must
// outlive its use on the surface.
void SurfaceSelectFont(const Font& font);

void SurfaceSetLineWidth(int32_t pixels);
// The line width now set (what a drawing that widens its pen puts back).
int32_t SurfaceLineWidth();

// Text colour and text background; no background means transparent text.
void SurfaceSetColours(Colour text, std::optional<Colour> background);

// Fills the whole surface; the current position becomes (0, 0).
void SurfaceClear(Colour colour);

void SurfaceMoveTo(double x, double y);

// Line of the current width from the current position, which becomes (x, y).
void SurfaceLineTo(double x, double y, Colour colour);

// Ellipse inscribed in the box, filled, outlined with the current line width.
void SurfaceEllipse(double x1, double y1, double x2, double y2, Colour outline, Colour fill);

// Text at the current position (top-left of its first cell), clipped at the
// right edge and to one line height; afterwards the current position is
// (0, previous y + line height). Empty text draws nothing but still moves.
void SurfacePrint(const std::string& text);

// Keeps a copy of the picture as it is now, and puts it back: the board
// drawing keeps an unchanged board between clock ticks. Putting it back
// fails (and changes nothing) when the buffer, its font or the drawing
// settings are no longer those it was kept with; afterwards the current
// position is (0, 0). False when the platform keeps no pictures.
bool SurfaceKeepBoard();
bool SurfaceRestoreBoard();

// Height of the picture: text placed at or below it shows nothing.
int32_t SurfaceHeight();

// Size the text would take in the current font.
TextSize SurfaceTextSize(const std::string& text);

// The screen shows the buffer now.
void SurfaceShow();
