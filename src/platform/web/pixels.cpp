#include "platform/web/pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/posix/pixel_blend.h"

namespace webpixels {

namespace {

// Half the diagonal of a pixel: a pixel whose centre lies farther than this
// from an edge lies wholly on one side of it.
constexpr double HalfDiagonal = 0.7072;

// Samples along each side of a pixel where the shape's edge is too curved
// for one straight edge to stand for it (the ends of a line, small ellipses).
constexpr int Samples = 16;

// What of an edge's unit normal (nx, ny) the area below takes, worked out
// once for a straight edge.
struct Normal {
  double a, b, outer, inner;
  Normal(double nx, double ny) : a(std::fabs(nx)), b(std::fabs(ny)) {
    if (a < b) std::swap(a, b);
    outer = (a + b) / 2, inner = (a - b) / 2;
  }
};

// Area of the pixel (a unit square about its centre) on the side of a
// straight edge where the distance from the centre, along the edge's unit
// normal, is at most s.
double HalfPlane(double s, const Normal& n) {
  if (s >= n.outer) return 1;
  if (s <= -n.outer) return 0;
  if (s < -n.inner) {
    const double t = s + n.outer;
    return t * t / (2 * n.a * n.b);
  }
  if (s <= n.inner) return 0.5 + s / n.a;
  const double t = n.outer - s;
  return 1 - t * t / (2 * n.a * n.b);
}

double HalfPlane(double s, double nx, double ny) { return HalfPlane(s, Normal(nx, ny)); }

// The nearest of 0..255 (halves up), without a call into the library.
uint8_t Quantise(double coverage) {
  return static_cast<uint8_t>(std::clamp(coverage, 0.0, 1.0) * 255 + 0.5);
}

// Fraction of the samples of pixel (px, py) that `inside` takes.
template <typename Inside>
double Sampled(int32_t px, int32_t py, Inside inside) {
  int hits = 0;
  for (int j = 0; j < Samples; ++j)
    for (int i = 0; i < Samples; ++i)
      hits += inside(px + (i + 0.5) / Samples, py + (j + 0.5) / Samples) ? 1 : 0;
  return static_cast<double>(hits) / (Samples * Samples);
}

// Where a row of samples crosses a shape, from `from` to `to` (both taken);
// none when `from` lies beyond `to`.
struct Stretch {
  double from = 1, to = 0;

  void Take(double a, double b) {
    if (a > b) return;
    if (from > to) from = a, to = b;
    from = std::min(from, a), to = std::max(to, b);
  }
};

// A line's segment from (ax, ay) to (bx, by), `length` long in the unit
// direction (ux, uy), and half the line's width.
struct Segment {
  double ax, ay, bx, by, ux, uy, length, r;
};

// Where the row of samples at height y lies within r of the segment: in the
// round ends or in the band along it, whose union is one stretch.
Stretch LineStretch(double y, const Segment& g) {
  // Copies, not a structured binding: the lambda below captures one.
  const double ax = g.ax, ay = g.ay, ux = g.ux, uy = g.uy, length = g.length, r = g.r;
  Stretch s;
  for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{g.bx, g.by}}) {
    const double h = r * r - (y - cy) * (y - cy);
    if (h >= 0) s.Take(cx - std::sqrt(h), cx + std::sqrt(h));
  }
  if (length == 0) return s;
  // The band: along the segment (0 to length) and across it (-r to r), each
  // a stretch of x where the row is not parallel to it.
  double from = -std::numeric_limits<double>::infinity(), to = -from;
  const auto keep = [&](double k, double c, double low, double high) {
    // low <= k (x - ax) + c <= high
    if (std::fabs(k) < 1e-12) {
      if (c < low || c > high) from = 1, to = 0;
      return;
    }
    const double p = ax + (low - c) / k, q = ax + (high - c) / k;
    from = std::max(from, std::min(p, q)), to = std::min(to, std::max(p, q));
  };
  keep(ux, (y - ay) * uy, 0, length);
  keep(-uy, (y - ay) * ux, -r, r);
  s.Take(from, to);
  return s;
}

// Fraction of the samples of the pixel at column px that lie in the
// stretches of its rows of samples.
double SamplesWithin(const std::array<Stretch, Samples>& rows, int32_t px) {
  int hits = 0;
  for (const Stretch& s : rows) {
    if (s.from > s.to) continue;
    // Sample i lies at px + (i + 0.5) / Samples.
    const double first = std::clamp((s.from - px) * Samples - 0.5, -1.0, double{Samples});
    const double last = std::clamp((s.to - px) * Samples - 0.5, -1.0, double{Samples});
    hits += std::max(0, std::min(Samples - 1, static_cast<int>(std::floor(last))) -
                            std::max(0, static_cast<int>(std::ceil(first))) + 1);
  }
  return static_cast<double>(hits) / (Samples * Samples);
}

// Builds the mask row by row over the pixels from `left` to `right` (each
// row's own span given by `span`, cut to those), `coverage` giving each
// pixel's coverage.
template <typename Span, typename Coverage>
void Build(Mask& mask, int32_t left, int32_t top, int32_t right, int32_t bottom, Span span,
           Coverage coverage) {
  mask.runs.clear();
  mask.coverage.clear();
  for (int32_t y = top; y < bottom; ++y) {
    int32_t from = left, to = right;
    span(y, from, to);
    from = std::max(from, left), to = std::min(to, right);
    Mask::Run run;
    for (int32_t x = from; x < to; ++x) {
      const uint8_t c = Quantise(coverage(x, y));
      if (c != 0) {
        if (run.length == 0) run = {y, x, 0, static_cast<uint32_t>(mask.coverage.size())};
        mask.coverage.push_back(c);
        ++run.length;
      } else if (run.length != 0) {
        mask.runs.push_back(run);
        run.length = 0;
      }
    }
    if (run.length != 0) mask.runs.push_back(run);
  }
}

int32_t Floor(double v) { return static_cast<int32_t>(std::floor(v)); }
int32_t Ceil(double v) { return static_cast<int32_t>(std::ceil(v)); }

using pixelblend::Blend;

// Distance of (x, y) from the ellipse of radii rx, ry about the origin,
// negative inside, with the unit normal there; close to the true distance
// within a pixel or two of the outline.
struct Edge {
  double distance, nx, ny;
};

Edge EllipseEdge(double x, double y, double rx, double ry) {
  if (rx == ry) {
    const double d = std::hypot(x, y);
    if (d == 0) return {-rx, 1, 0};
    return {d - rx, x / d, y / d};
  }
  const double f = std::hypot(x / rx, y / ry);
  if (f == 0) return {-std::min(rx, ry), 1, 0};
  const double gx = x / (rx * rx) / f, gy = y / (ry * ry) / f;
  const double g = std::hypot(gx, gy);
  return {(f - 1) / g, gx / g, gy / g};
}

// Below this radius an ellipse's outline bends too much within a pixel to
// be taken as straight there.
constexpr double SmallRadius = 4;

}  // namespace

void LineMask(Mask& mask, double ax, double ay, double bx, double by, double width) {
  const double r = width / 2;
  const double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  const double nx = -uy, ny = ux;
  const int32_t left = Floor(std::min(ax, bx) - r) - 1, right = Ceil(std::max(ax, bx) + r) + 1;
  const int32_t top = Floor(std::min(ay, by) - r) - 1, bottom = Ceil(std::max(ay, by) + r) + 1;
  const double reach = r + HalfDiagonal;
  const auto segmentDistance2 = [&](double x, double y) {
    const double px = x - ax, py = y - ay;
    const double t = std::clamp(px * ux + py * uy, 0.0, length);
    const double ex = px - t * ux, ey = py - t * uy;
    return ex * ex + ey * ey;
  };
  const double inner = std::max(r - HalfDiagonal, 0.0);
  const Normal normal(nx, ny);
  // A pixel at an end is sampled. The line's shape is convex, so each row of
  // samples crosses it in one stretch, the same for every pixel of the row:
  // the stretches are worked out once a pixel row, and a pixel's samples are
  // counted from them.
  const Segment segment{ax, ay, bx, by, ux, uy, length, r};
  int32_t stretchesRow = std::numeric_limits<int32_t>::min();
  std::array<Stretch, Samples> stretches;
  const auto endCoverage = [&](int32_t x, int32_t y) {
    if (y != stretchesRow) {
      for (int j = 0; j < Samples; ++j)
        stretches[j] = LineStretch(y + (j + 0.5) / Samples, segment);
      stretchesRow = y;
    }
    return SamplesWithin(stretches, x);
  };
  Build(
      mask, left, top, right, bottom,
      [&](int32_t y, int32_t& from, int32_t& to) {
        // Only pixels within `reach` of the line through the segment.
        if (std::fabs(nx) < 1e-9) return;
        const double c = (y + 0.5 - ay) * ny;
        const double x1 = ax + (-reach - c) / nx, x2 = ax + (reach - c) / nx;
        from = Floor(std::min(x1, x2) - 0.5) - 1, to = Ceil(std::max(x1, x2) - 0.5) + 2;
      },
      [&](int32_t x, int32_t y) {
        const double px = x + 0.5 - ax, py = y + 0.5 - ay;
        const double t = px * ux + py * uy, d = px * nx + py * ny;
        if (std::fabs(d) >= reach || t <= -reach || t >= length + reach) return 0.0;
        if (std::fabs(d) <= r - HalfDiagonal && t >= HalfDiagonal && t <= length - HalfDiagonal)
          return 1.0;
        if (t >= HalfDiagonal && t <= length - HalfDiagonal)
          return std::max(0.0, HalfPlane(r - d, normal) + HalfPlane(r + d, normal) - 1);
        const double e2 = segmentDistance2(x + 0.5, y + 0.5);
        if (r > HalfDiagonal && e2 <= inner * inner) return 1.0;
        if (e2 >= reach * reach) return 0.0;
        return endCoverage(x, y);
      });
}

void EllipseFillMask(Mask& mask, double cx, double cy, double rx, double ry) {
  const bool small = std::min(rx, ry) < SmallRadius;
  Build(
      mask, Floor(cx - rx) - 1, Floor(cy - ry) - 1, Ceil(cx + rx) + 1, Ceil(cy + ry) + 1,
      [](int32_t, int32_t&, int32_t&) {},
      [&](int32_t x, int32_t y) {
        const Edge e = EllipseEdge(x + 0.5 - cx, y + 0.5 - cy, rx, ry);
        if (e.distance <= -HalfDiagonal) return 1.0;
        if (e.distance >= HalfDiagonal) return 0.0;
        if (small)
          return Sampled(x, y, [&](double sx, double sy) {
            return std::hypot((sx - cx) / rx, (sy - cy) / ry) <= 1;
          });
        return HalfPlane(-e.distance, e.nx, e.ny);
      });
}

void EllipseOutlineMask(Mask& mask, double cx, double cy, double rx, double ry, double width) {
  const double r = width / 2, reach = r + HalfDiagonal;
  const bool small = std::min(rx, ry) < SmallRadius;
  Build(
      mask, Floor(cx - rx - r) - 1, Floor(cy - ry - r) - 1, Ceil(cx + rx + r) + 1,
      Ceil(cy + ry + r) + 1, [](int32_t, int32_t&, int32_t&) {},
      [&](int32_t x, int32_t y) {
        const Edge e = EllipseEdge(x + 0.5 - cx, y + 0.5 - cy, rx, ry);
        if (std::fabs(e.distance) >= reach) return 0.0;
        if (std::fabs(e.distance) <= r - HalfDiagonal) return 1.0;
        if (small)
          return Sampled(x, y, [&](double sx, double sy) {
            return std::fabs(EllipseEdge(sx - cx, sy - cy, rx, ry).distance) <= r;
          });
        return std::max(
            0.0, HalfPlane(r - e.distance, e.nx, e.ny) + HalfPlane(r + e.distance, e.nx, e.ny) - 1);
      });
}

void BoxMask(Mask& mask, double left, double top, double right, double bottom) {
  const auto overlap = [](double from, double to, int32_t p) {
    return std::max(0.0, std::min(to, p + 1.0) - std::max(from, static_cast<double>(p)));
  };
  Build(
      mask, Floor(left), Floor(top), Ceil(right), Ceil(bottom), [](int32_t, int32_t&, int32_t&) {},
      [&](int32_t x, int32_t y) { return overlap(left, right, x) * overlap(top, bottom, y); });
}

void AlphaMask(Mask& mask, const uint8_t* alpha, int32_t width, int32_t height) {
  Build(
      mask, 0, 0, width, height, [](int32_t, int32_t&, int32_t&) {},
      [&](int32_t x, int32_t y) { return alpha[static_cast<size_t>(y) * width + x] / 255.0; });
}

void Press(Image& image, const Mask& mask, int64_t x, int64_t y, uint32_t pixel, Clip clip,
           const Bands* within) {
  const int64_t left = std::max(clip.left, 0), right = std::min(clip.right, image.width);
  const int64_t top = std::max(clip.top, 0), bottom = std::min(clip.bottom, image.height);
  // Blends the run's part from column `from` to `to`, cut to the clip.
  const auto blend = [&](const Mask::Run& run, int64_t from, int64_t to) {
    from = std::max({from, x + run.column, left});
    to = std::min({to, x + run.column + run.length, right});
    if (from >= to) return;
    const uint8_t* coverage =
        &mask.coverage[run.first + static_cast<size_t>(from - x - run.column)];
    uint32_t* target = image.pixels + (y + run.row) * image.width + from;
    for (int64_t n = to - from; n > 0; --n, ++coverage, ++target) {
      const uint32_t a = *coverage;
      *target = a == 255 ? pixel : Blend(pixel, a, *target);
    }
  };
  const auto rowIn = [&](const Mask::Run& run) {
    return y + run.row >= top && y + run.row < bottom;
  };
  if (!within) {
    for (const Mask::Run& run : mask.runs)
      if (rowIn(run)) blend(run, left, right);
    return;
  }
  // The runs are in order of their rows, as are the bands: each band takes
  // the runs of its rows, found by halving, so a long shape that crosses a
  // few bands costs only the runs within them.
  const auto firstAt = [&](auto from, int64_t row) {
    return std::lower_bound(from, mask.runs.end(), row - y,
                            [](const Mask::Run& r, int64_t maskRow) { return r.row < maskRow; });
  };
  // The walk keeps to the clip's rows too, so a press of a few rows of a
  // long shape costs only those.
  auto run = firstAt(mask.runs.begin(), top);
  for (auto band = std::upper_bound(within->begin(), within->end(),
                                    y + (run == mask.runs.end() ? 0 : run->row),
                                    [](int64_t row, const Band&b) { return row < b.bottom; });
       band != within->end() && band->top < bottom && run != mask.runs.end(); ++band) {
    run = firstAt(run, std::max<int64_t>(band->top, top));
    for (; run != mask.runs.end() && y + run->row < band->bottom; ++run) {
      if (!rowIn(*run)) continue;
      const int64_t from = x + run->column, to = from + run->length;
      for (auto span =
               std::upper_bound(band->spans.begin(), band->spans.end(), from,
                                [](int64_t column, const Span&s) { return column < s.right; });
           span != band->spans.end() && span->left < to; ++span)
        blend(*run, span->left, span->right);
    }
  }
}

void Fill(Image& image, uint32_t pixel) {
  std::fill(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height, pixel);
}

void Fill(Image& image, uint32_t pixel, Clip box) {
  const int32_t left = std::max(box.left, 0), right = std::min(box.right, image.width);
  if (left >= right) return;
  for (int32_t row = std::max(box.top, 0); row < std::min(box.bottom, image.height); ++row)
    std::fill_n(image.pixels + int64_t{row} * image.width + left, right - left, pixel);
}

}  // namespace webpixels
