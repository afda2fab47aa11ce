// The headless surface: records every raster call with its whole-pixel
// arguments and measures text with fixed metrics.
#include "platform/raster.h"

#include <limits>

#include "core/lock.h"
#include "platform/headless/recorder.h"

namespace headless {
namespace {

// Turns drawing calls into RasterOp entries on one list, which tests copy out to see what was
// drawn and in what order. Text is measured from fixed metrics instead of a real font, so layouts
// come out the same on every machine. The control functions take GameLock themselves, but the
// raster calls do not, so their caller must already hold it.
struct SurfaceRecord {
  std::vector<RasterOp> ops;
  int32_t charWidth = 10;
  int32_t charHeight = 20;
  int32_t lineHeight = 24;
  std::string face;
  int32_t points = 0;
  // Until the surface is sized the recording has no bottom edge.
  int32_t height = std::numeric_limits<int32_t>::max();
};

SurfaceRecord surface;  // guarded by GameLock, like every raster call

void Push(RasterOp op) { surface.ops.push_back(std::move(op)); }

}  // namespace

void ResetSurface() {
  GameGuard guard(GameLock());
  // Replacing the whole record also forgets the selected font and puts the height back to its
  // unlimited start, until the next RasterResize.
  surface = SurfaceRecord{};
}

std::vector<RasterOp> RasterOps() {
  GameGuard guard(GameLock());
  return surface.ops;
}

void ClearRasterOps() {
  GameGuard guard(GameLock());
  // Only the list goes: metrics, height and selected font stay, so text drawn next still reports
  // the font size chosen before.
  surface.ops.clear();
}

void SetTextMetrics(int32_t charWidth, int32_t charHeight, int32_t lineHeight) {
  GameGuard guard(GameLock());
  surface.charWidth = charWidth;
  surface.charHeight = charHeight;
  surface.lineHeight = lineHeight;
}

}  // namespace headless

using headless::RasterOp;

void RasterResize(int32_t width, int32_t height) {
  RasterOp op;
  op.kind = RasterOp::Kind::Resize;
  op.x2 = width;
  op.y2 = height;
  // Kept apart from the recorded op so that RasterHeight can answer it later, even after the list
  // has been cleared.
  headless::surface.height = height;
  headless::Push(op);
}

void RasterClear(Colour colour) {
  RasterOp op;
  op.kind = RasterOp::Kind::Clear;
  op.colour = colour;
  headless::Push(op);
}

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  RasterOp op;
  op.kind = RasterOp::Kind::Line;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = colour;
  op.width = width;
  headless::Push(op);
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  RasterOp op;
  op.kind = RasterOp::Kind::Ellipse;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = outline;
  op.fill = fill;
  op.width = width;
  headless::Push(op);
}

// The recording shows every call as the surface made it.
void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  // Recorded as an ordinary Line, so a test can't tell a stamped line from a drawn one.
  RasterLine(x1, y1, x2, y2, colour, width);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  RasterEllipse(x1, y1, x2, y2, outline, fill, width);
}

void RasterReuse(bool /*on*/) {}

// The recording shows every drawing whole.
bool RasterKeepPicture() { return false; }
bool RasterRestorePicture() { return false; }

void RasterSelectFont(const Font& font) {
  headless::surface.face = font.face;
  headless::surface.points = font.points;
  RasterOp op;
  op.kind = RasterOp::Kind::SelectFont;
  op.text = font.face;
  op.points = font.points;
  // The font's weight travels in the field that holds the pen width for lines and ellipses.
  op.width = font.weight;
  headless::Push(op);
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  RasterOp op;
  op.kind = RasterOp::Kind::Text;
  op.x1 = x;
  op.y1 = y;
  op.text = text;
  op.colour = colour;
  // Taken from the last RasterSelectFont, or 0 when none has come since the reset.
  op.points = headless::surface.points;
  op.background = background;
  headless::Push(op);
}

TextSize RasterTextSize(const std::string& text) {
  // Counts bytes, not letters: with the default metrics "abc" measures 30 by 20, and a letter of
  // two UTF-8 bytes is 20 wide. Empty text is 0 wide but keeps the full height.
  return {static_cast<int32_t>(text.size()) * headless::surface.charWidth,
          headless::surface.charHeight};
}

int32_t RasterHeight() { return headless::surface.height; }

int32_t RasterLineHeight() { return headless::surface.lineHeight; }

void RasterShow() {
  RasterOp op;
  op.kind = RasterOp::Kind::Show;
  headless::Push(op);
}
