#include "platform/picture/call_list.h"

#include <utility>

namespace picture {

Call Shape(Call::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
           Colour colour, Colour fill) {
  Call call;
  call.kind = kind;
  call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
  call.width = width;
  call.colour = colour;
  call.fill = fill;
  return call;
}

Box Bounds::Within(Box box) const {
  box.left = std::max<int64_t>(box.left, 0);
  box.top = std::max<int64_t>(box.top, 0);
  box.right = std::min(box.right, width);
  box.bottom = std::min(box.bottom, height);
  return box;
}

Box ShapeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  const int64_t pad = std::max(width, 1) + 2;
  return {std::min<int64_t>(x1, x2) - pad, std::min<int64_t>(y1, y2) - pad,
          std::max<int64_t>(x1, x2) + pad + 1, std::max<int64_t>(y1, y2) + pad + 1};
}

namespace {

void AddCallDamage(Boxes& boxes, const Call& call, const Bounds& bounds) {
  AnyPiece(call, bounds, [&](const Box& box) {
    if (!box.Empty()) boxes.push_back(box);
    return false;
  });
}

}  // namespace

// The pixels where the two lists differ: calls paired from the start while
// they are the same, from the end while they are the same, and the rest one
// by one in order, each unpaired call damaging its own box.
Boxes CallList::Difference() const {
  const std::vector<Call>& before = painted_;
  const std::vector<Call>& now = wanted_;
  const Bounds bounds = painter_.BufferBounds();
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
    if (inBefore) AddCallDamage(damage, before[i], bounds);
    if (inNow) AddCallDamage(damage, now[i], bounds);
  }
  return damage;
}

// The wanted picture's list, made from the painted one when it is that.
std::vector<Call>& CallList::Wanted() {
  if (same_) {
    wanted_ = painted_;
    same_ = false;
  }
  return wanted_;
}

// The wanted picture is the painted one from now on.
void CallList::Painted() {
  painted_.swap(wanted_);
  wanted_.clear();
  same_ = true;
}

void CallList::Add(Call call, Box box) {
  const Bounds bounds = painter_.BufferBounds();
  call.box = bounds.Within(box);
  if (!reuse_) {
    // Nothing waits to be painted (SetReuse settles).
    if (call.kind == Call::Kind::Clear) painter_.NewDrawing();
    painter_.Paint(call);
    Boxes damage;
    AddCallDamage(damage, call, bounds);
    painter_.Changed(damage);
    if (call.kind == Call::Kind::Clear) painted_.clear();
    painted_.push_back(std::move(call));
    return;
  }
  if (call.kind == Call::Kind::Clear) {
    wanted_.clear();
    same_ = false;
  }
  Wanted().push_back(std::move(call));
}

void CallList::AddClear(Colour colour) {
  Call call;
  call.kind = Call::Kind::Clear;
  call.colour = colour;
  const Bounds bounds = painter_.BufferBounds();
  Add(std::move(call), {0, 0, bounds.width, bounds.height});
}

void CallList::AddShape(Call::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t width, Colour colour, Colour fill) {
  Add(Shape(kind, x1, y1, x2, y2, width, colour, fill), ShapeBox(x1, y1, x2, y2, width));
}

void CallList::Settle() {
  if (same_) return;
  if (wanted_.size() >= painted_.size() &&
      std::equal(painted_.begin(), painted_.end(), wanted_.begin())) {
    // Calls added to the picture in the buffer: painted onto it.
    const Bounds bounds = painter_.BufferBounds();
    Boxes damage;
    for (size_t i = painted_.size(); i < wanted_.size(); ++i) {
      const Call& call = wanted_[i];
      if (call.kind == Call::Kind::Clear) painter_.NewDrawing();
      painter_.Paint(call);
      AddCallDamage(damage, call, bounds);
    }
    Painted();
    painter_.Changed(damage);
    return;
  }
  // Otherwise the wanted picture begins with a clear (see Add and Restore).
  painter_.NewDrawing();
  const Boxes damage = Difference();
  if (!damage.empty()) painter_.Repaint(damage, wanted_);
  Painted();
}

void CallList::Forget() {
  painted_.clear();
  wanted_.clear();
  same_ = true;
}

void CallList::SetReuse(bool on) {
  Settle();
  reuse_ = on;
}

bool CallList::Keep(FontId font) {
  const std::vector<Call>& picture = same_ ? painted_ : wanted_;
  if (picture.empty() || picture.front().kind != Call::Kind::Clear) return false;
  kept_ = picture;
  keptBounds_ = painter_.BufferBounds();
  keptFont_ = font;
  return true;
}

bool CallList::Restore(FontId font) {
  const Bounds bounds = painter_.BufferBounds();
  if (!reuse_ || kept_.empty() || keptBounds_.width != bounds.width ||
      keptBounds_.height != bounds.height || keptFont_ != font)
    return false;
  wanted_ = kept_;
  same_ = false;
  return true;
}

}  // namespace picture
