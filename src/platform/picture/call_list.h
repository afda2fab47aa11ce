// The drawing calls of a raster that paints pixels of its own (the desktop
// rasters and the page's pixels), kept as a list of the picture they make
// and painted when the picture is needed (shown, or its pixels read).
//
// A new picture mostly repeats the last one: a drag step moves one circle,
// its lines and a few texts; a clock tick changes the clock. The list of the
// new picture is held against the list of the one in the buffer, call by
// call, and only the pixels a changed call painted before or paints now (the
// damage) are made again by the raster (Painter::Repaint): the damage is
// cleared, and every call of the new list that reaches into it is painted
// in order (whole, or only within the damage where a raster gives each pixel
// there what the whole call gives it). A call that reaches no damaged pixel paints there what it
// painted before, over what lay beneath before, so every pixel ends as the
// whole picture painted afresh would leave it.
//
// Calls added to the picture in the buffer (a message over the board) are
// painted straight onto it. With reuse off every call is painted at once,
// the plain way, and only listed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/colour.h"

namespace picture {

// A box of board pixels, from (left, top) up to but not including (right,
// bottom); empty when right <= left or bottom <= top.
struct Box {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Box&) const = default;
};

// The box round both; an empty one adds nothing.
inline Box Around(const Box& a, const Box& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

using Boxes = std::vector<Box>;

// A selected font, as a text call keeps it (a raster never lets its fonts go).
using FontId = const void*;

struct Call {
  enum class Kind { Clear, Line, Ellipse, StampLine, StampEllipse, Text };
  Kind kind = Kind::Clear;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
  Colour colour = 0, fill = 0;
  std::optional<Colour> background;
  FontId font = nullptr;
  std::string text;
  Box box;      // the board pixels it may paint, inside the buffer
  Box textBox;  // a text's box as the raster works it out, beyond the buffer too
  bool operator==(const Call& other) const {
    return kind == other.kind && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 &&
           y2 == other.y2 && width == other.width && colour == other.colour && fill == other.fill &&
           background == other.background && font == other.font && text == other.text;
  }
};

// A shape call: a line from (x1, y1) to (x2, y2), or an ellipse in that box.
Call Shape(Call::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
           Colour colour, Colour fill = 0);

// A long line is thin: it damages, and is reached by damage, only along
// itself, taken in pieces of at most this many device pixels a side.
constexpr int64_t LinePiece = 64;

// The buffer's size in board pixels and its device pixels per board pixel.
struct Bounds {
  int64_t width = 0, height = 0;
  int32_t scale = 1;
  // The device pixels a side of a line's pieces.
  int64_t linePiece = LinePiece;
  // Where a raster knows how far its lines paint: board pixels beyond half
  // the pen, from the segment between their points' pixel centres, that
  // their pixels may reach (then a piece's box is cut that close); 0 when
  // a piece takes the shape box's pad.
  double lineFringe = 0;
  Box Within(Box box) const;
};

// The box a shape may paint: outlines reach past their points by half the
// pen, and antialiasing one pixel more; a line's points are pixel centres.
Box ShapeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);

// Calls `each` with the box of every piece of a line call, or with the
// call's box; stops, and answers true, when `each` answers true.
template <typename Each>
bool AnyPiece(const Call& call, const Bounds& bounds, Each each) {
  const bool line = call.kind == Call::Kind::Line || call.kind == Call::Kind::StampLine;
  const int64_t dx = int64_t{call.x2} - call.x1, dy = int64_t{call.y2} - call.y1;
  const int64_t pieces =
      line ? std::max(std::llabs(dx), std::llabs(dy)) * bounds.scale / bounds.linePiece : 0;
  const int64_t pad = std::max(call.width, 1) + 2;
  // A raster cuts a line that reaches past the buffer's edge, and the part
  // of a far-reaching one it paints may lie pixels away from the true line:
  // such a line takes its whole box.
  const Box whole{std::min(call.x1, call.x2) - pad, std::min(call.y1, call.y2) - pad,
                  std::max(call.x1, call.x2) + pad + 1, std::max(call.y1, call.y2) + pad + 1};
  if (pieces <= 1 || call.box.Empty() || !(bounds.Within(whole) == whole)) return each(call.box);
  if (bounds.lineFringe > 0) {
    // Each piece of the segment, its box as far round it as the pixels
    // reach.
    const double reach = std::max(call.width, 1) / 2.0 + bounds.lineFringe;
    const auto at = [&](int32_t from, int64_t d, int64_t i) {
      return from + 0.5 + static_cast<double>(d) * static_cast<double>(i) / pieces;
    };
    for (int64_t i = 0; i < pieces; ++i) {
      const double xa = at(call.x1, dx, i), xb = at(call.x1, dx, i + 1);
      const double ya = at(call.y1, dy, i), yb = at(call.y1, dy, i + 1);
      const Box piece = bounds.Within({static_cast<int64_t>(std::floor(std::min(xa, xb) - reach)),
                                       static_cast<int64_t>(std::floor(std::min(ya, yb) - reach)),
                                       static_cast<int64_t>(std::ceil(std::max(xa, xb) + reach)),
                                       static_cast<int64_t>(std::ceil(std::max(ya, yb) + reach))});
      if (each(piece)) return true;
    }
    return false;
  }
  for (int64_t i = 0; i < pieces; ++i) {
    // The piece from i / pieces to (i + 1) / pieces of the way, widened
    // to whole pixels.
    const int64_t xa = call.x1 + dx * i / pieces, xb = call.x1 + dx * (i + 1) / pieces;
    const int64_t ya = call.y1 + dy * i / pieces, yb = call.y1 + dy * (i + 1) / pieces;
    const Box piece = bounds.Within({std::min(xa, xb) - pad - 1, std::min(ya, yb) - pad - 1,
                                     std::max(xa, xb) + pad + 2, std::max(ya, yb) + pad + 2});
    if (each(piece)) return true;
  }
  return false;
}

// Whether the call may paint a pixel the damage holds; `reaches` answers
// that for a box.
template <typename Reaches>
bool CallReaches(const Call& call, const Bounds& bounds, Reaches reaches) {
  if (call.box.Empty() || !reaches(call.box)) return false;
  return AnyPiece(call, bounds, [&](const Box& box) { return !box.Empty() && reaches(box); });
}

// What a raster does with the calls of its list.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual Bounds BufferBounds() const = 0;
  // Paints the call onto the buffer.
  virtual void Paint(const Call& call) = 0;
  // A new picture begins: what the last two did not use may be let go.
  virtual void NewDrawing() = 0;
  // Makes the buffer the picture of `wanted` (it begins with a clear) where
  // the damage lies, which it already holds everywhere else; the damage
  // changed, as Changed tells.
  virtual void Repaint(const Boxes& damage, const std::vector<Call>& wanted) = 0;
  // These board pixels of the buffer changed.
  virtual void Changed(const Boxes& damage) = 0;
};

class CallList {
 public:
  explicit CallList(Painter& painter) : painter_(painter) {}

  // A call of the picture that may paint within `box`: painted at once with
  // reuse off, else listed.
  void Add(Call call, Box box);
  // A clear of the whole buffer; a shape (see Shape) in its box.
  void AddClear(Colour colour);
  void AddShape(Call::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                Colour colour, Colour fill = 0);
  // Paints what the calls since the last settling asked for.
  void Settle();
  // The buffer was made anew: it holds no listed picture.
  void Forget();
  // Settles, then paints every later call at once (off) or lists it (on).
  void SetReuse(bool on);
  bool Reusing() const { return reuse_; }
  // Keeps the picture asked for, and asks for it again; false without a
  // whole picture kept, or when the buffer's size or the font changed since.
  bool Keep(FontId font);
  bool Restore(FontId font);

 private:
  std::vector<Call>& Wanted();
  void Painted();
  Boxes Difference() const;

  Painter& painter_;
  // What the buffer shows, and the picture asked for since; `painted` lists
  // every call after the buffer's last clear (or its last new size).
  std::vector<Call> painted_, wanted_;
  // The picture asked for is the one painted: `wanted_` is left empty and
  // `painted_` stands for both, which saves a copy of the list a picture.
  bool same_ = true;
  bool reuse_ = true;
  std::vector<Call> kept_;
  Bounds keptBounds_;
  FontId keptFont_ = nullptr;
};

}  // namespace picture
