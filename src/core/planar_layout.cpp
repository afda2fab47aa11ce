// The planar layout: a planarity test with an embedding, augmentation to a
// maximal planar graph, a canonical ordering and a straight-line grid drawing,
// all from the Boost Graph Library; then the grid is scaled into the area.
#include "core/planar_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

// GCC 12 believes a variable of the grid drawing may be used before it is set
// (it is set in the loop before); the warning is about Boost's code only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/boyer_myrvold_planar_test.hpp>
#include <boost/graph/chrobak_payne_drawing.hpp>
#include <boost/graph/graph_traits.hpp>
#include <boost/graph/make_biconnected_planar.hpp>
#include <boost/graph/make_connected.hpp>
#include <boost/graph/make_maximal_planar.hpp>
#include <boost/graph/planar_canonical_ordering.hpp>
#include <boost/property_map/property_map.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using Graph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_index_t, std::size_t>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
using Edge = boost::graph_traits<Graph>::edge_descriptor;
using EmbeddingStorage = std::vector<std::vector<Edge>>;
using Embedding =
    boost::iterator_property_map<EmbeddingStorage::iterator,
                                 boost::property_map<Graph, boost::vertex_index_t>::type>;

struct GridPoint {
  std::size_t x = 0;
  std::size_t y = 0;
};

// The augmentations add edges, and the planar algorithms want the edge indices
// to run from 0 without gaps.
void NumberEdges(Graph& graph) {
  std::size_t next = 0;
  auto index = get(boost::edge_index, graph);
  auto [edge, end] = edges(graph);
  for (; edge != end; ++edge) put(index, *edge, next++);
}

Embedding EmbeddingOf(EmbeddingStorage& storage, const Graph& graph) {
  return Embedding(storage.begin(), get(boost::vertex_index, graph));
}

// Renumbers the edges and embeds the graph afresh; false when it is not planar.
bool Embed(Graph& graph, EmbeddingStorage& storage) {
  NumberEdges(graph);
  storage.assign(num_vertices(graph), {});
  return boost::boyer_myrvold_planarity_test(
      boost::boyer_myrvold_params::graph = graph,
      boost::boyer_myrvold_params::embedding = EmbeddingOf(storage, graph));
}

// Grid drawing of a planar graph on three or more vertices; nothing when the
// graph is not planar.
std::optional<std::vector<GridPoint>> GridDrawing(Graph graph) {
  // Each augmentation keeps the graph planar but adds edges, so the graph is
  // embedded afresh before the next step uses the embedding.
  EmbeddingStorage storage;
  if (!Embed(graph, storage)) return std::nullopt;
  boost::make_connected(graph);
  if (!Embed(graph, storage)) return std::nullopt;
  boost::make_biconnected_planar(graph, EmbeddingOf(storage, graph));
  if (!Embed(graph, storage)) return std::nullopt;
  boost::make_maximal_planar(graph, EmbeddingOf(storage, graph));
  if (!Embed(graph, storage)) return std::nullopt;

  Embedding embedding = EmbeddingOf(storage, graph);
  std::vector<Vertex> ordering;
  boost::planar_canonical_ordering(graph, embedding, std::back_inserter(ordering));

  std::vector<GridPoint> points(num_vertices(graph));
  boost::iterator_property_map<std::vector<GridPoint>::iterator,
                               boost::property_map<Graph, boost::vertex_index_t>::type>
      drawing(points.begin(), get(boost::vertex_index, graph));
  boost::chrobak_payne_straight_line_drawing(graph, embedding, ordering.begin(), ordering.end(),
                                             drawing);
  return points;
}

// Whole pixels per grid step along one axis, and the first pixel, so that
// `cells` steps sit centred in the span from `low` to `low + span`.
std::pair<int64_t, int64_t> FitAxis(int64_t low, int64_t span, int64_t cells) {
  if (cells <= 0) return {1, low + span / 2};
  int64_t scale = std::max<int64_t>(1, span / cells);
  int64_t used = scale * cells;
  return {scale, used <= span ? low + (span - used) / 2 : low};
}

// --- spreading the layout out ---
//
// The grid drawing packs circles and lines tightly: lines often pass closer to
// a circle than its radius, so the picture looks crossed where it is not. The
// layout is therefore improved by moving one circle at a time, to a place that
// brings it further from the other circles and lines, and only when the
// layout then still has no crossing, no circle on a line and no two circles in
// one place, tested exactly in whole numbers.

int Orientation(Circle a, Circle b, Circle c) {
  int64_t v =
      (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
  return (v > 0) - (v < 0);
}

// True when p lies on the closed segment from a to b.
bool OnSegment(Circle a, Circle b, Circle p) {
  return Orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool CrossProperly(Circle a, Circle b, Circle c, Circle d) {
  return Orientation(a, b, c) * Orientation(a, b, d) < 0 &&
         Orientation(c, d, a) * Orientation(c, d, b) < 0;
}

double Distance(Circle a, Circle b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

double DistanceToSegment(Circle p, Circle a, Circle b) {
  double dx = static_cast<double>(b.x) - a.x;
  double dy = static_cast<double>(b.y) - a.y;
  double length = dx * dx + dy * dy;
  double t = length == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double Shortfall(double distance, double wanted) {
  double missing = wanted - distance;
  return missing > 0 ? missing * missing : 0;
}

struct Spreader {
  std::vector<Circle>& at;  // the layout, element 0 unused
  std::vector<std::pair<int32_t, int32_t>> edges;
  std::vector<std::vector<size_t>> incident;  // per circle, its edges
  LayoutArea box;                             // ordered corners
  double circleGap;
  double lineGap;

  bool Ends(size_t e, int32_t c) const { return edges[e].first == c || edges[e].second == c; }
  Circle From(size_t e) const { return at[static_cast<size_t>(edges[e].first)]; }
  Circle To(size_t e) const { return at[static_cast<size_t>(edges[e].second)]; }

  // How far circle v, at its current place, falls short of the wanted gaps.
  double ShortfallOf(int32_t v) const {
    double sum = 0;
    Circle p = at[static_cast<size_t>(v)];
    for (size_t u = 1; u < at.size(); ++u)
      if (static_cast<int32_t>(u) != v) sum += Shortfall(Distance(p, at[u]), circleGap);
    for (size_t e = 0; e < edges.size(); ++e) {
      if (Ends(e, v)) {
        for (size_t u = 1; u < at.size(); ++u)
          if (!Ends(e, static_cast<int32_t>(u)))
            sum += Shortfall(DistanceToSegment(at[u], From(e), To(e)), lineGap);
      } else {
        sum += Shortfall(DistanceToSegment(p, From(e), To(e)), lineGap);
      }
    }
    return sum;
  }

  // True when circle v, at its current place, leaves the layout exact (the
  // rest of the layout was exact before v moved).
  bool Exact(int32_t v) const {
    Circle p = at[static_cast<size_t>(v)];
    for (size_t u = 1; u < at.size(); ++u)
      if (static_cast<int32_t>(u) != v && at[u] == p) return false;
    for (size_t e = 0; e < edges.size(); ++e)
      if (!Ends(e, v) && OnSegment(From(e), To(e), p)) return false;
    for (size_t e : incident[static_cast<size_t>(v)]) {
      for (size_t u = 1; u < at.size(); ++u)
        if (!Ends(e, static_cast<int32_t>(u)) && OnSegment(From(e), To(e), at[u])) return false;
      for (size_t g = 0; g < edges.size(); ++g) {
        if (Ends(g, edges[e].first) || Ends(g, edges[e].second)) continue;
        if (CrossProperly(From(e), To(e), From(g), To(g))) return false;
      }
    }
    return true;
  }

  bool Inside(Circle p) const {
    return p.x >= box.x1 && p.x <= box.x2 && p.y >= box.y1 && p.y <= box.y2;
  }

  // Moves circle v to the best of its neighbouring places at this distance;
  // true when it moved.
  bool TryMoves(int32_t v, int32_t step) {
    Circle& p = at[static_cast<size_t>(v)];
    const Circle home = p;
    double best = ShortfallOf(v);
    Circle chosen = home;
    if (best == 0) return false;
    constexpr int32_t dx[] = {1, 1, 0, -1, -1, -1, 0, 1};
    constexpr int32_t dy[] = {0, 1, 1, 1, 0, -1, -1, -1};
    for (int d = 0; d < 8; ++d) {
      Circle candidate{home.x + dx[d] * step, home.y + dy[d] * step};
      if (!Inside(candidate)) continue;
      p = candidate;
      double shortfall = ShortfallOf(v);
      if (shortfall < best - 1e-9 && Exact(v)) {
        best = shortfall;
        chosen = candidate;
      }
    }
    p = chosen;
    return !(chosen == home);
  }
};

// Graphs beyond this many circles (only hand-made files have them) keep the
// grid drawing as it is: the spreading runs on the user-interface thread, and
// its cost grows with circles times lines (a few milliseconds for twelve
// circles, some 80 ms for thirty).
constexpr size_t MaxSpreadCircles = 30;

void Spread(std::vector<Circle>& circles, const std::set<std::pair<int32_t, int32_t>>& pairs,
            LayoutArea box, int32_t spacing) {
  size_t n = circles.size() - 1;
  if (n < 2 || n > MaxSpreadCircles || spacing <= 0) return;
  Spreader spreader{circles,
                    {pairs.begin(), pairs.end()},
                    std::vector<std::vector<size_t>>(n + 1),
                    box,
                    3.0 * spacing,
                    2.0 * spacing};
  for (size_t e = 0; e < spreader.edges.size(); ++e) {
    spreader.incident[static_cast<size_t>(spreader.edges[e].first)].push_back(e);
    spreader.incident[static_cast<size_t>(spreader.edges[e].second)].push_back(e);
  }
  for (int32_t step = 64; step >= 1; step /= 2) {
    for (int pass = 0; pass < 24; ++pass) {
      bool moved = false;
      for (size_t v = 1; v <= n; ++v)
        moved = spreader.TryMoves(static_cast<int32_t>(v), step) || moved;
      if (!moved) break;
    }
  }
}

}  // namespace

std::optional<std::vector<Circle>> PlanarLayout(const std::vector<Line>& lines, int32_t circleCount,
                                                LayoutArea area, int32_t spacing) {
  int32_t n = std::max(circleCount, 0);
  std::set<std::pair<int32_t, int32_t>> pairs;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const Line& line = lines[k];
    if (line.c1 < 1 || line.c1 > n || line.c2 < 1 || line.c2 > n) return std::nullopt;
    // A line from a circle to itself is a point and crosses nothing.
    if (line.c1 != line.c2) pairs.insert(std::minmax(line.c1, line.c2));
  }

  int64_t left = std::min(area.x1, area.x2);
  int64_t top = std::min(area.y1, area.y2);
  int64_t width = std::abs(int64_t{area.x2} - area.x1);
  int64_t height = std::abs(int64_t{area.y2} - area.y1);

  std::vector<GridPoint> grid;
  if (n < 3) {
    // Too few circles for the grid drawing, and too few for any crossing.
    for (int32_t i = 0; i < n; ++i) grid.push_back({static_cast<std::size_t>(i), 0});
  } else {
    Graph graph(static_cast<std::size_t>(n));
    for (const auto& [a, b] : pairs)
      add_edge(static_cast<Vertex>(a - 1), static_cast<Vertex>(b - 1), graph);
    std::optional<std::vector<GridPoint>> drawn = GridDrawing(std::move(graph));
    if (!drawn) return std::nullopt;
    grid = std::move(*drawn);
  }

  int64_t columns = 0;
  int64_t rows = 0;
  for (const GridPoint& p : grid) {
    columns = std::max(columns, static_cast<int64_t>(p.x));
    rows = std::max(rows, static_cast<int64_t>(p.y));
  }
  // A whole-number scale keeps the drawing exact: the scaled layout is an
  // affine image of the grid, so nothing that was apart comes to touch.
  auto [scaleX, startX] = FitAxis(left, width, columns);
  auto [scaleY, startY] = FitAxis(top, height, rows);

  std::vector<Circle> circles = FreshArray<Circle>(n);
  for (int32_t i = 1; i <= n; ++i) {
    const GridPoint& p = grid[static_cast<std::size_t>(i - 1)];
    circles[static_cast<std::size_t>(i)] = {
        static_cast<int32_t>(startX + scaleX * static_cast<int64_t>(p.x)),
        static_cast<int32_t>(startY + scaleY * static_cast<int64_t>(p.y))};
  }

  // The circles may move anywhere in the area, or in the grid drawing's own
  // box where that runs past a small area.
  LayoutArea box{static_cast<int32_t>(left), static_cast<int32_t>(top),
                 static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
  for (size_t i = 1; i < circles.size(); ++i) {
    box.x1 = std::min(box.x1, circles[i].x);
    box.y1 = std::min(box.y1, circles[i].y);
    box.x2 = std::max(box.x2, circles[i].x);
    box.y2 = std::max(box.y2, circles[i].y);
  }
  Spread(circles, pairs, box, spacing);
  return circles;
}
