// The drawing calls of the Linux raster, kept as a list of the picture they
// make and painted when the picture is needed (shown, or its pixels read).
//
// A new picture mostly repeats the last one: a drag step moves one circle,
// its lines and a few texts; a clock tick changes the clock. The list of the
// new picture is held against the list of the one in the buffer, call by
// call, and only the pixels a changed call painted before or paints now (the
// damage) are made again: on a scratch picture of the buffer's size, the
// damage is cleared, every call of the new list that reaches into it is
// painted whole, in order, and the damage alone is copied into the buffer.
// A call that reaches no damaged pixel paints there what it painted before,
// over what lay beneath before, so every pixel ends as the whole picture
// painted afresh would leave it. Calls are painted whole, never cut to the
// damage: cairo antialiases a cut shape differently along the cut.
//
// Calls added to the picture in the buffer (a message over the board) are
// painted straight onto it. With reuse off every call is painted at once,
// the plain way, and only listed.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/raster_paint.h"
#include "platform/raster.h"

namespace {

using rasterpaint::Box;

struct Call {
  enum class Kind { Clear, Line, Ellipse, StampLine, StampEllipse, Text };
  Kind kind = Kind::Clear;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
  Colour colour = 0, fill = 0;
  std::optional<Colour> background;
  rasterpaint::FontId font = nullptr;
  std::string text;
  Box box;      // the board pixels it may paint, inside the buffer
  Box textBox;  // a text's box as the raster works it out, beyond the buffer too
  bool operator==(const Call& other) const {
    return kind == other.kind && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 &&
           y2 == other.y2 && width == other.width && colour == other.colour && fill == other.fill &&
           background == other.background && font == other.font && text == other.text;
  }
};

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

struct Frames {
  // What the buffer shows, and the picture asked for since; `painted` lists
  // every call after the buffer's last clear (or its last new size).
  std::vector<Call> painted, wanted;
  std::vector<Call> kept;  // the kept picture (RasterKeepPicture)
  int32_t keptWidth = 0, keptHeight = 0;
  rasterpaint::FontId keptFont = nullptr;
  std::unique_ptr<cairo_surface_t, SurfaceFree> scratch;
  cairo_region_t* screenDamage = nullptr;  // not yet sent to the screen
  bool reuse = true;
  // The picture asked for is the one painted: `wanted` is left empty and
  // `painted` stands for both, which saves a copy of the list a picture.
  bool same = true;
} frames;

int32_t Scale() { return RasterScale(); }

Box Within(Box box) {
  box.left = std::max<int64_t>(box.left, 0);
  box.top = std::max<int64_t>(box.top, 0);
  box.right = std::min<int64_t>(box.right, RasterWidth());
  box.bottom = std::min<int64_t>(box.bottom, RasterHeight());
  return box;
}

// Outlines reach past their points by half the pen, and antialiasing one
// pixel more; a line's points are pixel centres.
Box ShapeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  const int64_t pad = std::max(width, 1) + 2;
  return Within({std::min<int64_t>(x1, x2) - pad, std::min<int64_t>(y1, y2) - pad,
                 std::max<int64_t>(x1, x2) + pad + 1, std::max<int64_t>(y1, y2) + pad + 1});
}

// Damage is gathered as boxes and made a region at once: adding boxes to a
// region one by one costs a pass over the region for each.
using Boxes = std::vector<cairo_rectangle_int_t>;

void AddDamage(Boxes& boxes, const Box& box) {
  if (box.Empty()) return;
  boxes.push_back({static_cast<int>(box.left), static_cast<int>(box.top),
                   static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top)});
}

cairo_region_t* RegionOf(const Boxes& boxes) {
  return cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
}

bool Reaches(const cairo_region_t* damage, const Box& box) {
  if (box.Empty()) return false;
  const cairo_rectangle_int_t r{static_cast<int>(box.left), static_cast<int>(box.top),
                                static_cast<int>(box.right - box.left),
                                static_cast<int>(box.bottom - box.top)};
  return cairo_region_contains_rectangle(damage, &r) != CAIRO_REGION_OVERLAP_OUT;
}

// A long line is thin: it damages, and is reached by damage, only along
// itself, taken in pieces of at most this many device pixels a side.
constexpr int64_t LinePiece = 64;

bool IsLine(const Call& call) {
  return call.kind == Call::Kind::Line || call.kind == Call::Kind::StampLine;
}

// Calls `each` with the box of every piece of a line call, or with the
// call's box; stops when `each` answers true.
template <typename Each>
bool AnyPiece(const Call& call, Each each) {
  const int64_t dx = int64_t{call.x2} - call.x1, dy = int64_t{call.y2} - call.y1;
  const int64_t pieces =
      IsLine(call) ? std::max(std::llabs(dx), std::llabs(dy)) * Scale() / LinePiece : 0;
  const int64_t pad = std::max(call.width, 1) + 2;
  // Cairo cuts a line that reaches past the buffer's edge, and the part of
  // a far-reaching one it paints may lie pixels away from the true line:
  // such a line takes its whole box.
  const Box whole{std::min(call.x1, call.x2) - pad, std::min(call.y1, call.y2) - pad,
                  std::max(call.x1, call.x2) + pad + 1, std::max(call.y1, call.y2) + pad + 1};
  if (pieces <= 1 || call.box.Empty() || !(Within(whole) == whole)) return each(call.box);
  for (int64_t i = 0; i < pieces; ++i) {
    // The piece from i / pieces to (i + 1) / pieces of the way, widened
    // to whole pixels.
    const int64_t xa = call.x1 + dx * i / pieces, xb = call.x1 + dx * (i + 1) / pieces;
    const int64_t ya = call.y1 + dy * i / pieces, yb = call.y1 + dy * (i + 1) / pieces;
    const Box piece = Within({std::min(xa, xb) - pad - 1, std::min(ya, yb) - pad - 1,
                              std::max(xa, xb) + pad + 2, std::max(ya, yb) + pad + 2});
    if (each(piece)) return true;
  }
  return false;
}

void AddCallDamage(Boxes& boxes, const Call& call) {
  AnyPiece(call, [&](const Box& box) {
    AddDamage(boxes, box);
    return false;
  });
}

bool CallReaches(const cairo_region_t* damage, const Call& call) {
  if (!Reaches(damage, call.box)) return false;
  return AnyPiece(call, [&](const Box& box) { return Reaches(damage, box); });
}

void Paint(const Call& call) {
  switch (call.kind) {
    case Call::Kind::Clear: rasterpaint::Clear(call.colour); break;
    case Call::Kind::Line:
      rasterpaint::Line(call.x1, call.y1, call.x2, call.y2, call.colour, call.width);
      break;
    case Call::Kind::Ellipse:
      rasterpaint::Ellipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill, call.width);
      break;
    case Call::Kind::StampLine:
      rasterpaint::StampLine(call.x1, call.y1, call.x2, call.y2, call.colour, call.width);
      break;
    case Call::Kind::StampEllipse:
      rasterpaint::StampEllipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill,
                                call.width);
      break;
    case Call::Kind::Text:
      rasterpaint::Text(call.font, call.x1, call.y1, call.text, call.colour, call.background,
                        call.textBox);
      break;
  }
}

Call Shape(Call::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
           Colour colour, Colour fill = 0) {
  Call call;
  call.kind = kind;
  call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
  call.width = width;
  call.colour = colour;
  call.fill = fill;
  return call;
}

void NoteScreenDamage(const cairo_region_t* damage) {
  if (!frames.screenDamage) frames.screenDamage = cairo_region_create();
  cairo_region_union(frames.screenDamage, damage);
}

void NoteWholeScreen() {
  Boxes boxes;
  AddDamage(boxes, {0, 0, RasterWidth(), RasterHeight()});
  cairo_region_t* all = RegionOf(boxes);
  NoteScreenDamage(all);
  cairo_region_destroy(all);
}

// The pixels where the two lists differ: calls paired from the start while
// they are the same, from the end while they are the same, and the rest one
// by one in order, each unpaired call damaging its own box.
cairo_region_t* Difference(const std::vector<Call>& before, const std::vector<Call>& now) {
  Boxes damage;
  size_t head = 0;
  while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
  for (size_t i = head; i < std::max(beforeEnd, nowEnd); ++i) {
    const bool inBefore = i < beforeEnd, inNow = i < nowEnd;
    if (inBefore && inNow && before[i] == now[i]) continue;
    if (inBefore) AddCallDamage(damage, before[i]);
    if (inNow) AddCallDamage(damage, now[i]);
  }
  return RegionOf(damage);
}

// The scratch picture, made at the buffer's size; none (the whole picture
// is painted) for a buffer beyond ScratchBytesBound, which would double what
// a huge window holds.
constexpr int64_t ScratchBytesBound = int64_t{64} << 20;

cairo_surface_t* Scratch() {
  cairo_surface_t* buffer = rasterpaint::Buffer();
  if (int64_t{cairo_image_surface_get_stride(buffer)} * cairo_image_surface_get_height(buffer) >
      ScratchBytesBound)
    return nullptr;
  cairo_surface_t* scratch = frames.scratch.get();
  if (!scratch || cairo_image_surface_get_width(scratch) != cairo_image_surface_get_width(buffer) ||
      cairo_image_surface_get_height(scratch) != cairo_image_surface_get_height(buffer)) {
    frames.scratch.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                    cairo_image_surface_get_width(buffer),
                                                    cairo_image_surface_get_height(buffer)));
    scratch = frames.scratch.get();
    if (cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
      frames.scratch.reset();
      return nullptr;
    }
  }
  cairo_surface_set_device_scale(scratch, Scale(), Scale());
  return scratch;
}

int64_t AreaOf(const cairo_region_t* region) {
  int64_t area = 0;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    area += int64_t{r.width} * r.height;
  }
  return area;
}

// Paints the wanted picture (it begins with a clear) where the damage is,
// on the scratch picture, and copies the damage into the buffer; a damage
// of the whole picture is painted on the buffer itself. (Painting on the
// scratch picture costs about what painting the whole does when most calls
// reach the damage, and far less, in the running program, when few do.)
void RepaintDamage(const cairo_region_t* damage) {
  const std::vector<Call>& wanted = frames.wanted;
  const bool whole = AreaOf(damage) >= int64_t{RasterWidth()} * RasterHeight();
  cairo_surface_t* scratch = whole ? nullptr : Scratch();
  if (!scratch) {
    for (const Call& call : wanted) Paint(call);
    return;
  }
  std::vector<const Call*> reaching;
  for (const Call& call : wanted)
    if (call.kind != Call::Kind::Clear && CallReaches(damage, call)) reaching.push_back(&call);
  rasterpaint::SetTarget(scratch);
  // Stamps need be pressed only within the damage: what lies outside it on
  // the scratch picture is never copied.
  rasterpaint::SetStampClip(damage);
  rasterpaint::Fill(damage, wanted.front().colour);
  for (const Call* call : reaching) Paint(*call);
  rasterpaint::SetStampClip(nullptr);
  rasterpaint::SetTarget(nullptr);
  cairo_surface_t* buffer = rasterpaint::Buffer();
  cairo_surface_flush(scratch);
  cairo_surface_flush(buffer);
  const int stride = cairo_image_surface_get_stride(buffer);
  const unsigned char* from = cairo_image_surface_get_data(scratch);
  unsigned char* to = cairo_image_surface_get_data(buffer);
  const int s = Scale();
  for (int i = 0; i < cairo_region_num_rectangles(damage); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(damage, i, &r);
    for (int row = r.y * s; row < (r.y + r.height) * s; ++row) {
      const auto offset = static_cast<ptrdiff_t>(row) * stride + ptrdiff_t{4} * r.x * s;
      std::memcpy(to + offset, from + offset, static_cast<size_t>(r.width) * s * 4);
    }
  }
  cairo_surface_mark_dirty(buffer);
}

// The wanted picture's list, made from the painted one when it is that.
std::vector<Call>& Wanted() {
  if (frames.same) {
    frames.wanted = frames.painted;
    frames.same = false;
  }
  return frames.wanted;
}

void NoteCallDamage(const Call& call) {
  Boxes boxes;
  AddCallDamage(boxes, call);
  cairo_region_t* damage = RegionOf(boxes);
  NoteScreenDamage(damage);
  cairo_region_destroy(damage);
}

// A call of the picture: painted at once with reuse off, else listed.
void Add(Call call, Box box) {
  call.box = Within(box);
  if (!frames.reuse) {
    // Nothing waits to be painted (RasterReuse settles).
    Paint(call);
    NoteCallDamage(call);
    if (call.kind == Call::Kind::Clear) frames.painted.clear();
    frames.painted.push_back(std::move(call));
    return;
  }
  if (call.kind == Call::Kind::Clear) {
    frames.wanted.clear();
    frames.same = false;
  }
  Wanted().push_back(std::move(call));
}

// The wanted picture is the painted one from now on.
void Painted() {
  frames.painted.swap(frames.wanted);
  frames.wanted.clear();
  frames.same = true;
}

}  // namespace

void RasterSettle() {
  if (frames.same) return;
  std::vector<Call>& painted = frames.painted;
  const std::vector<Call>& wanted = frames.wanted;
  if (wanted.size() >= painted.size() &&
      std::equal(painted.begin(), painted.end(), wanted.begin())) {
    // Calls added to the picture in the buffer: painted onto it.
    Boxes boxes;
    for (size_t i = painted.size(); i < wanted.size(); ++i) {
      const Call& call = wanted[i];
      if (call.kind == Call::Kind::Clear) rasterpaint::NewDrawing();
      Paint(call);
      AddCallDamage(boxes, call);
    }
    Painted();
    cairo_region_t* damage = RegionOf(boxes);
    NoteScreenDamage(damage);
    cairo_region_destroy(damage);
    return;
  }
  // Otherwise the wanted picture begins with a clear (see Add and
  // RasterRestorePicture).
  rasterpaint::NewDrawing();
  cairo_region_t* damage = Difference(painted, wanted);
  if (!cairo_region_is_empty(damage)) RepaintDamage(damage);
  Painted();
  NoteScreenDamage(damage);
  cairo_region_destroy(damage);
}

cairo_region_t* RasterTakeDamage() {
  cairo_region_t* damage = frames.screenDamage;
  frames.screenDamage = nullptr;
  return damage;
}

cairo_surface_t* RasterBuffer() {
  RasterSettle();
  return rasterpaint::Buffer();
}

void RasterResize(int32_t width, int32_t height) {
  RasterSettle();
  if (!rasterpaint::Resize(width, height)) return;
  // The buffer holds the old picture's top-left part: what later calls add
  // to is that.
  frames.painted.clear();
  frames.wanted.clear();
  frames.same = true;
  frames.scratch.reset();
  NoteWholeScreen();
}

void RasterReuse(bool on) {
  RasterSettle();
  frames.reuse = on;
  rasterpaint::SetReuse(on);
}

void RasterClear(Colour colour) {
  Call call;
  call.kind = Call::Kind::Clear;
  call.colour = colour;
  if (!frames.reuse) rasterpaint::NewDrawing();
  Add(std::move(call), {0, 0, RasterWidth(), RasterHeight()});
}

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  Add(Shape(Call::Kind::Line, x1, y1, x2, y2, width, colour), ShapeBox(x1, y1, x2, y2, width));
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  // An empty box has no ellipse.
  if (x1 == x2 || y1 == y2) return;
  Add(Shape(Call::Kind::Ellipse, x1, y1, x2, y2, width, outline, fill),
      ShapeBox(x1, y1, x2, y2, width));
}

void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  if (x1 == x2 && y1 == y2) return;
  Add(Shape(Call::Kind::StampLine, x1, y1, x2, y2, width, colour), ShapeBox(x1, y1, x2, y2, width));
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  if (x1 == x2 || y1 == y2) return;
  Add(Shape(Call::Kind::StampEllipse, x1, y1, x2, y2, width, outline, fill),
      ShapeBox(x1, y1, x2, y2, width));
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  Call call = Shape(Call::Kind::Text, x, y, 0, 0, 0, colour);
  call.background = background;
  call.font = rasterpaint::CurrentFontId();
  call.text = text;
  call.textBox = rasterpaint::TextBox(x, y, text);
  const Box box = call.textBox;
  Add(std::move(call), box);
}

bool RasterKeepPicture() {
  const std::vector<Call>& picture = frames.same ? frames.painted : frames.wanted;
  if (picture.empty() || picture.front().kind != Call::Kind::Clear) return false;
  frames.kept = picture;
  frames.keptWidth = RasterWidth();
  frames.keptHeight = RasterHeight();
  frames.keptFont = rasterpaint::CurrentFontId();
  return true;
}

bool RasterRestorePicture() {
  if (!frames.reuse || frames.kept.empty() || frames.keptWidth != RasterWidth() ||
      frames.keptHeight != RasterHeight() || frames.keptFont != rasterpaint::CurrentFontId())
    return false;
  frames.wanted = frames.kept;
  frames.same = false;
  return true;
}
