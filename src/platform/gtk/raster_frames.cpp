// The drawing calls of the Linux raster, kept as a list (picture/call_list.h)
// and painted on a cairo image surface. The damage is made again on a
// scratch picture of the buffer's size: cleared, every call of the new list
// that reaches into it painted whole, in order, and the damage alone copied
// into the buffer. Calls are painted whole, never cut to the damage: cairo
// antialiases a cut shape differently along the cut. The screen may take the
// damage from the scratch picture before that copy (RasterSettleForScreen),
// and may give the picture to make it on, one the X server reads at once.
#include <cairo.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/raster_buffer.h"
#include "platform/gtk/raster_paint.h"
#include "platform/picture/call_list.h"
#include "platform/raster.h"

namespace {

using picture::Box;
using picture::Boxes;
using picture::Call;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

struct RegionFree {
  void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using RegionPtr = std::unique_ptr<cairo_region_t, RegionFree>;

// Damage is gathered as boxes and made a region at once: adding boxes to a
// region one by one costs a pass over the region for each.
RegionPtr RegionOf(const Boxes& boxes) {
  std::vector<cairo_rectangle_int_t> rectangles;
  rectangles.reserve(boxes.size());
  for (const Box& box : boxes)
    rectangles.push_back({static_cast<int>(box.left), static_cast<int>(box.top),
                          static_cast<int>(box.right - box.left),
                          static_cast<int>(box.bottom - box.top)});
  return RegionPtr(
      cairo_region_create_rectangles(rectangles.data(), static_cast<int>(rectangles.size())));
}

bool Reaches(const cairo_region_t* damage, const Box& box) {
  const cairo_rectangle_int_t r{static_cast<int>(box.left), static_cast<int>(box.top),
                                static_cast<int>(box.right - box.left),
                                static_cast<int>(box.bottom - box.top)};
  return cairo_region_contains_rectangle(damage, &r) != CAIRO_REGION_OVERLAP_OUT;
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

// A line's damage lies close along it: in pieces of this many device pixels
// a side, each box reaching round its part of the segment (which joins the
// centres of the line's end pixels) as far as cairo's round-capped stroke
// covers pixels, half the pen, and a device pixel more to spare.
constexpr int64_t CairoLinePiece = 32;
constexpr double CairoLineFringe = 1;  // device pixels

// The scratch picture, made at the buffer's size; none (the whole picture
// is painted) for a buffer beyond ScratchBytesBound, which would double what
// a huge window holds.
constexpr int64_t ScratchBytesBound = int64_t{64} << 20;

class CairoPainter : public picture::Painter {
 public:
  picture::Bounds BufferBounds() const override {
    return {RasterWidth(), RasterHeight(), RasterScale(), CairoLinePiece,
            CairoLineFringe / RasterScale()};
  }

  void Paint(const Call& call) override {
    // A call painted on the buffer itself comes after the last repaint's
    // copy (a repaint's own calls come after it anyway).
    CopyBack();
    switch (call.kind) {
      case Call::Kind::Clear: rasterpaint::Clear(call.colour); break;
      case Call::Kind::Line:
        rasterpaint::Line(call.x1, call.y1, call.x2, call.y2, call.colour, call.width);
        break;
      case Call::Kind::Ellipse:
        rasterpaint::Ellipse(call.x1, call.y1, call.x2, call.y2, call.colour, call.fill,
                             call.width);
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

  void NewDrawing() override { rasterpaint::NewDrawing(); }

  // Paints the wanted picture where the damage is, on the scratch picture,
  // whose damage the buffer takes at the next CopyBack; a damage of the
  // whole picture is painted on the buffer itself. (Painting on the scratch
  // picture costs about what painting the whole does when most calls reach
  // the damage, and far less, in the running program, when few do.)
  void Repaint(const Boxes& boxes, const std::vector<Call>& wanted) override {
    CopyBack();
    RegionPtr damage = RegionOf(boxes);
    NoteScreen(damage.get());
    const picture::Bounds bounds = BufferBounds();
    const bool whole = AreaOf(damage.get()) >= bounds.width * bounds.height;
    cairo_surface_t* scratch = whole ? nullptr : RepaintPicture();
    if (!scratch) {
      for (const Call& call : wanted) Paint(call);
      return;
    }
    std::vector<const Call*> reaching;
    for (const Call& call : wanted)
      if (call.kind != Call::Kind::Clear && picture::CallReaches(call, bounds, [&](const Box& box) {
            return Reaches(damage.get(), box);
          }))
        reaching.push_back(&call);
    rasterpaint::SetTarget(scratch);
    // Stamps need be pressed only within the damage: what lies outside it on
    // the scratch picture is never copied.
    rasterpaint::SetStampClip(damage.get());
    rasterpaint::Fill(damage.get(), wanted.front().colour);
    for (const Call* call : reaching) Paint(*call);
    rasterpaint::SetStampClip(nullptr);
    rasterpaint::SetTarget(nullptr);
    cairo_surface_flush(scratch);
    onScratch_ = std::move(damage);
    pendingOn_.reset(cairo_surface_reference(scratch));
  }

  void Changed(const Boxes& boxes) override {
    if (!boxes.empty()) NoteScreen(RegionOf(boxes).get());
  }

  // Copies the last repaint's damage from the picture it was made on into
  // the buffer, if the buffer has not taken it yet.
  void CopyBack() {
    if (!onScratch_) return;
    const RegionPtr damage = std::move(onScratch_);
    const std::unique_ptr<cairo_surface_t, SurfaceFree> made = std::move(pendingOn_);
    cairo_surface_t* buffer = rasterpaint::Buffer();
    cairo_surface_flush(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    const unsigned char* from = cairo_image_surface_get_data(made.get());
    unsigned char* to = cairo_image_surface_get_data(buffer);
    const int s = RasterScale();
    for (int i = 0; i < cairo_region_num_rectangles(damage.get()); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(damage.get(), i, &r);
      for (int row = r.y * s; row < (r.y + r.height) * s; ++row) {
        const auto offset = static_cast<ptrdiff_t>(row) * stride + ptrdiff_t{4} * r.x * s;
        std::memcpy(to + offset, from + offset, static_cast<size_t>(r.width) * s * 4);
      }
    }
    cairo_surface_mark_dirty(buffer);
  }

  // The surface holding the finished pixels of `damage`: the picture the
  // last repaint was made on when they all lie in the damage it holds for
  // the buffer, else the buffer.
  cairo_surface_t* SourceOf(const cairo_region_t* damage) {
    if (onScratch_) {
      const RegionPtr outside(cairo_region_copy(damage));
      cairo_region_subtract(outside.get(), onScratch_.get());
      if (cairo_region_is_empty(outside.get())) return pendingOn_.get();
      CopyBack();
    }
    return rasterpaint::Buffer();
  }

  cairo_region_t* TakeScreenDamage() { return screenDamage_.release(); }
  // The picture the repaints are made on until the next call (null: the
  // scratch picture).
  void SetCanvas(cairo_surface_t* canvas) { canvas_ = canvas; }
  void ForgetScratch() {
    CopyBack();
    scratch_.reset();
  }

 private:
  void NoteScreen(const cairo_region_t* damage) {
    if (!screenDamage_) screenDamage_.reset(cairo_region_create());
    cairo_region_union(screenDamage_.get(), damage);
  }

  // The picture a repaint is made on: the canvas given, where it has the
  // buffer's shape, else the scratch picture.
  cairo_surface_t* RepaintPicture() {
    cairo_surface_t* buffer = rasterpaint::Buffer();
    if (int64_t{cairo_image_surface_get_stride(buffer)} * cairo_image_surface_get_height(buffer) >
        ScratchBytesBound)
      return nullptr;
    if (canvas_ &&
        cairo_image_surface_get_width(canvas_) == cairo_image_surface_get_width(buffer) &&
        cairo_image_surface_get_height(canvas_) == cairo_image_surface_get_height(buffer) &&
        cairo_image_surface_get_stride(canvas_) == cairo_image_surface_get_stride(buffer) &&
        cairo_image_surface_get_format(canvas_) == CAIRO_FORMAT_RGB24) {
      cairo_surface_set_device_scale(canvas_, RasterScale(), RasterScale());
      // Where the X server shares the canvas, cairo's flush waits until the
      // server has read the last picture sent from it: the stamps write on
      // its pixels without cairo.
      cairo_surface_flush(canvas_);
      return canvas_;
    }
    return Scratch();
  }

  cairo_surface_t* Scratch() {
    cairo_surface_t* buffer = rasterpaint::Buffer();
    cairo_surface_t* scratch = scratch_.get();
    if (!scratch ||
        cairo_image_surface_get_width(scratch) != cairo_image_surface_get_width(buffer) ||
        cairo_image_surface_get_height(scratch) != cairo_image_surface_get_height(buffer)) {
      scratch_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                cairo_image_surface_get_width(buffer),
                                                cairo_image_surface_get_height(buffer)));
      scratch = scratch_.get();
      if (cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
        scratch_.reset();
        return nullptr;
      }
    }
    cairo_surface_set_device_scale(scratch, RasterScale(), RasterScale());
    return scratch;
  }

  std::unique_ptr<cairo_surface_t, SurfaceFree> scratch_;
  RegionPtr screenDamage_;  // not yet sent to the screen
  RegionPtr onScratch_;     // finished on pendingOn_, not yet copied
  std::unique_ptr<cairo_surface_t, SurfaceFree> pendingOn_;
  cairo_surface_t* canvas_ = nullptr;  // the caller's, for one settle
};

CairoPainter painter;
picture::CallList calls(painter);

}  // namespace

void RasterSettle() {
  calls.Settle();
  painter.CopyBack();
}

void RasterSettleForScreen(cairo_surface_t* canvas) {
  painter.SetCanvas(canvas);
  calls.Settle();
  painter.SetCanvas(nullptr);
}

cairo_surface_t* RasterScreenSource(const cairo_region_t* damage) {
  return painter.SourceOf(damage);
}

cairo_region_t* RasterTakeDamage() { return painter.TakeScreenDamage(); }

cairo_surface_t* RasterBuffer() {
  RasterSettle();
  return rasterpaint::Buffer();
}

void RasterResize(int32_t width, int32_t height) {
  RasterSettle();
  if (!rasterpaint::Resize(width, height)) return;
  // The buffer holds the old picture's top-left part: what later calls add
  // to is that.
  calls.Forget();
  painter.ForgetScratch();
  painter.Changed({{0, 0, RasterWidth(), RasterHeight()}});
}

void RasterReuse(bool on) {
  calls.SetReuse(on);
  rasterpaint::SetReuse(on);
}

void RasterClear(Colour colour) { calls.AddClear(colour); }

void RasterLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  // A line to its own start paints nothing, as on Windows.
  if (x1 == x2 && y1 == y2) return;
  calls.AddShape(Call::Kind::Line, x1, y1, x2, y2, width, colour);
}

void RasterEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                   int32_t width) {
  // An empty box has no ellipse.
  if (x1 == x2 || y1 == y2) return;
  calls.AddShape(Call::Kind::Ellipse, x1, y1, x2, y2, width, outline, fill);
}

void RasterStampLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour, int32_t width) {
  if (x1 == x2 && y1 == y2) return;
  calls.AddShape(Call::Kind::StampLine, x1, y1, x2, y2, width, colour);
}

void RasterStampEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour outline, Colour fill,
                        int32_t width) {
  if (x1 == x2 || y1 == y2) return;
  calls.AddShape(Call::Kind::StampEllipse, x1, y1, x2, y2, width, outline, fill);
}

void RasterText(int32_t x, int32_t y, const std::string& text, Colour colour,
                std::optional<Colour> background) {
  Call call = picture::Shape(Call::Kind::Text, x, y, 0, 0, 0, colour);
  call.background = background;
  call.font = rasterpaint::CurrentFontId();
  call.text = text;
  call.textBox = rasterpaint::TextBox(x, y, text);
  const Box box = call.textBox;
  calls.Add(std::move(call), box);
}

bool RasterKeepPicture() { return calls.Keep(rasterpaint::CurrentFontId()); }

bool RasterRestorePicture() { return calls.Restore(rasterpaint::CurrentFontId()); }
