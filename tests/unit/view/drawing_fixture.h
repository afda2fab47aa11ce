// A fresh game and headless surface for each test of the drawing, with the
// surface attached on the test's thread and the large font selected, and
// helpers to read the recorded drawing back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/start.h"
#include "view/font.h"
#include "view/surface.h"

namespace drawing {

using Op = headless::RasterOp;
using Kind = headless::RasterOp::Kind;

inline const Font& LargeFont() {
  static const Font font{"Tahoma", 20, 700};
  return font;
}
inline const Font& SmallFont() {
  static const Font font{"Tahoma", 12, 700};
  return font;
}

struct Placed {
  std::string text;
  int32_t x;
  int32_t y;
  bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << '"' << p.text << "\" at (" << p.x << ", " << p.y << ")";
}

inline std::vector<Op> OpsOf(Kind kind) {
  std::vector<Op> found;
  for (const Op& op : headless::RasterOps())
    if (op.kind == kind) found.push_back(op);
  return found;
}

// Every text drawn, in order, with its place.
inline std::vector<Placed> Texts() {
  std::vector<Placed> texts;
  for (const Op& op : OpsOf(Kind::Text)) texts.push_back({op.text, op.x1, op.y1});
  return texts;
}

inline std::vector<Kind> Kinds() {
  std::vector<Kind> kinds;
  for (const Op& op : headless::RasterOps()) kinds.push_back(op.kind);
  return kinds;
}

class DrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    shell::PrepareBoardSurface();
    UseSmallFont(false);
  }

  // Selects the font and sets the flag together, as the shell does.
  void UseSmallFont(bool small) {
    Game.SmallFont = small ? 1 : 0;
    SurfaceSelectFont(small ? SmallFont() : LargeFont());
    headless::ClearRasterOps();
  }

  static void SetBoard(std::vector<Circle> circles, std::vector<Line> lines) {
    circles.insert(circles.begin(), Circle{});
    lines.insert(lines.begin(), Line{});
    Game.Circles = std::move(circles);
    Game.Lines = std::move(lines);
  }
};

}  // namespace drawing
