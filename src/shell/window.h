// Keeping the drawing surface the size of the client area, and the fonts.
#pragma once

#include "shell/version.h"  // written by the build from the project version
#include "view/font.h"

extern const Font SmallTextFont;  // Tahoma bold 12 points
extern const Font LargeTextFont;  // Tahoma bold 20 points

// The caption of the main window.
inline constexpr const char* WindowCaption = "Vennix  v" VENNIX_VERSION;

// Fits the surface to the client area and redraws.
void RESIZEWI();
