// The planar layout: a planarity test with an embedding, augmentation to a
// maximal planar graph, a canonical ordering and a straight-line grid drawing,
// all from the Boost Graph Library; then the grid is scaled into the area.
#include "core/planar_layout.h"

#include <algorithm>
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

}  // namespace

std::optional<std::vector<Circle>> PlanarLayout(const std::vector<Line>& lines, int32_t circleCount,
                                                LayoutArea area) {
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
  return circles;
}
