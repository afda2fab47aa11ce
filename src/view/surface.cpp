// The portable half of the drawing surface: rounding, the current position,
// the per-thread attachment and the lock; the pixels belong to the platform's
// raster functions.
#include "view/surface.h"

#include <algorithm>
#include <limits>

#include "core/lock.h"
#include "core/rounding.h"
#include "platform/raster.h"

namespace {

struct SurfaceSettings {
  int32_t x = 0;  // current position
  int32_t y = 0;
  int32_t lineWidth = 1;
  Colour textColour = Black;
  std::optional<Colour> textBackground = MakeColour(255, 255, 255);
};

SurfaceSettings settings;  // guarded by GameLock
thread_local bool attached = false;

}  // namespace

void SurfaceAttach(WindowHandle /*window*/, int32_t /*controlId*/, SurfaceMode /*mode*/) {
  // There is one board surface; attaching makes it this thread's target.
  attached = true;
}

bool SurfaceAttached() { return attached; }

void SurfaceResize(int32_t width, int32_t height) {
  if (!attached) return;
  GameGuard guard(GameLock());
  RasterResize(std::max(width, 1), std::max(height, 1));
}

void SurfaceSelectFont(const Font& font) {
  if (!attached) return;
  GameGuard guard(GameLock());
  RasterSelectFont(font);
}

void SurfaceSetLineWidth(int32_t pixels) {
  if (!attached) return;
  GameGuard guard(GameLock());
  settings.lineWidth = pixels;
}

int32_t SurfaceLineWidth() {
  GameGuard guard(GameLock());
  return settings.lineWidth;
}

void SurfaceSetColours(Colour text, std::optional<Colour> background) {
  if (!attached) return;
  GameGuard guard(GameLock());
  settings.textColour = text;
  settings.textBackground = background;
}

void SurfaceClear(Colour colour) {
  if (!attached) return;
  GameGuard guard(GameLock());
  RasterClear(colour);
  settings.x = 0;
  settings.y = 0;
}

void SurfaceMoveTo(double x, double y) {
  if (!attached) return;
  GameGuard guard(GameLock());
  settings.x = RoundToInt32(x);
  settings.y = RoundToInt32(y);
}

void SurfaceLineTo(double x, double y, Colour colour) {
  if (!attached) return;
  GameGuard guard(GameLock());
  int32_t toX = RoundToInt32(x);
  int32_t toY = RoundToInt32(y);
  RasterStampLine(settings.x, settings.y, toX, toY, colour, settings.lineWidth);
  settings.x = toX;
  settings.y = toY;
}

void SurfaceEllipse(double x1, double y1, double x2, double y2, Colour outline, Colour fill) {
  if (!attached) return;
  GameGuard guard(GameLock());
  RasterStampEllipse(RoundToInt32(x1), RoundToInt32(y1), RoundToInt32(x2), RoundToInt32(y2),
                     outline, fill, settings.lineWidth);
}

void SurfacePrint(const std::string& text) {
  if (!attached) return;
  GameGuard guard(GameLock());
  if (!text.empty())
    RasterText(settings.x, settings.y, text, settings.textColour, settings.textBackground);
  settings.x = 0;
  // A position near the bottom of the coordinate range must not wrap round to
  // the top: the next line stays at the range's end.
  const int64_t next = int64_t{settings.y} + RasterLineHeight();
  settings.y = static_cast<int32_t>(std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

namespace {
SurfaceSettings keptWith;  // the settings of the kept picture
}  // namespace

bool SurfaceKeepBoard() {
  if (!attached) return false;
  GameGuard guard(GameLock());
  keptWith = settings;
  return RasterKeepPicture();
}

bool SurfaceRestoreBoard() {
  if (!attached) return false;
  GameGuard guard(GameLock());
  if (settings.lineWidth != keptWith.lineWidth || settings.textColour != keptWith.textColour ||
      settings.textBackground != keptWith.textBackground || !RasterRestorePicture())
    return false;
  settings.x = 0;
  settings.y = 0;
  return true;
}

int32_t SurfaceHeight() {
  if (!attached) return std::numeric_limits<int32_t>::max();
  GameGuard guard(GameLock());
  return RasterHeight();
}

TextSize SurfaceTextSize(const std::string& text) {
  if (!attached) return {};
  GameGuard guard(GameLock());
  return RasterTextSize(text);
}

void SurfaceShow() {
  if (!attached) return;
  GameGuard guard(GameLock());
  RasterShow();
}
