// The crossing analysis kept between drawings.
//
// Why a box can reject a pair without changing a result: for a line whose
// ends lie within 2^20 pixels of the origin, every difference, product and sum
// in LINESCRO is exact in double; only the two places along the segments are
// rounded, to double and then to float, which lets a place of up to
// 1 + 2^-24 pass as 1. The meeting point of two lines that LINESCRO finds
// crossing therefore lies within a quarter pixel of both segments, inside both
// boxes widened by one pixel. Lines beyond that range are "wide": they are
// tested against every other line, as the all-pairs rules test them.
#include "core/crossing_analysis.h"

#include <algorithm>
#include <cstdlib>

#include "core/geometry.h"
#include "core/line_colours.h"
#include "core/texts.h"

namespace {

constexpr auto Blue = static_cast<int32_t>(LineBlue);
constexpr auto Red = static_cast<int32_t>(LineRed);
constexpr int64_t ExactRange = int64_t{1} << 20;
constexpr int64_t BoxMargin = 1;
// Below this many lines a scan of every box costs less than the grid.
constexpr size_t GridFrom = 64;
constexpr int32_t MaxGridSide = 256;

size_t At(int32_t n) { return static_cast<size_t>(n); }

bool Overlap(const LineBox& a, const LineBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool SharesCircle(const Line& a, const Line& b) {
  return a.c1 == b.c1 || a.c1 == b.c2 || a.c2 == b.c1 || a.c2 == b.c2;
}

void EraseOne(std::vector<int32_t>& list, int32_t value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found == list.end()) return;
  *found = list.back();
  list.pop_back();
}

// Partner lists stay sorted: a retraction finds its pair by halving, and a
// piece of the crossover list is a tail of its line's list.
void InsertSorted(std::vector<int32_t>& list, int32_t value) {
  list.insert(std::lower_bound(list.begin(), list.end(), value), value);
}

void EraseSorted(std::vector<int32_t>& list, int32_t value) {
  auto found = std::lower_bound(list.begin(), list.end(), value);
  if (found != list.end() && *found == value) list.erase(found);
}

const Circle& End(const CrossingAnalysis& a, int32_t circle) { return a.circles[At(circle)]; }

int32_t Crosses(const CrossingAnalysis& a, int32_t first, int32_t second) {
  const Line& l1 = a.lines[At(first)];
  const Line& l2 = a.lines[At(second)];
  const Circle &p1 = End(a, l1.c1), &p2 = End(a, l1.c2);
  const Circle &p3 = End(a, l2.c1), &p4 = End(a, l2.c2);
  return LINESCRO(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
}

// Box and range of line k from the current circles.
void Measure(CrossingAnalysis& a, int32_t k) {
  const Line& l = a.lines[At(k)];
  const Circle &p = End(a, l.c1), &q = End(a, l.c2);
  LineBox& box = a.boxes[At(k)];
  box.left = std::min<int64_t>(p.x, q.x) - BoxMargin;
  box.right = std::max<int64_t>(p.x, q.x) + BoxMargin;
  box.top = std::min<int64_t>(p.y, q.y) - BoxMargin;
  box.bottom = std::max<int64_t>(p.y, q.y) + BoxMargin;
  auto far = [](int32_t v) { return std::llabs(v) > ExactRange; };
  a.wide[At(k)] = far(p.x) || far(p.y) || far(q.x) || far(q.y);
}

// Cell range of a box; boxes beyond the grid fall into its border cells, which
// keeps the order of ranges and so every overlap.
struct CellRange {
  int32_t c0, c1, r0, r1;
};

int32_t CellOf(int64_t v, int64_t origin, int64_t cell, int32_t count) {
  const int64_t i = (v - origin) / cell - ((v - origin) % cell < 0 ? 1 : 0);
  return static_cast<int32_t>(std::clamp<int64_t>(i, 0, count - 1));
}

CellRange CellsOf(const LineGrid& g, const LineBox& b) {
  return {CellOf(b.left, g.originX, g.cell, g.columns),
          CellOf(b.right, g.originX, g.cell, g.columns), CellOf(b.top, g.originY, g.cell, g.rows),
          CellOf(b.bottom, g.originY, g.cell, g.rows)};
}

template <typename Visit>
void ForCells(LineGrid& g, const LineBox& b, Visit visit) {
  const CellRange r = CellsOf(g, b);
  for (int32_t row = r.r0; row <= r.r1; ++row)
    for (int32_t col = r.c0; col <= r.c1; ++col) visit(g.cells[At(row * g.columns + col)]);
}

void Register(CrossingAnalysis& a, int32_t k) {
  if (a.wide[At(k)]) {
    a.wideLines.push_back(k);
  } else if (a.useGrid) {
    ForCells(a.grid, a.boxes[At(k)], [k](std::vector<int32_t>& cell) { cell.push_back(k); });
  }
}

void Unregister(CrossingAnalysis& a, int32_t k) {
  if (a.wide[At(k)]) {
    EraseOne(a.wideLines, k);
  } else if (a.useGrid) {
    ForCells(a.grid, a.boxes[At(k)], [k](std::vector<int32_t>& cell) { EraseOne(cell, k); });
  }
}

// A grid over the boxes of the board, with cells about as large as a box.
void PlanGrid(CrossingAnalysis& a) {
  LineGrid& g = a.grid;
  g = LineGrid{};
  int64_t left = 0, top = 0, right = 0, bottom = 0, extent = 0, n = 0;
  for (size_t k = 1; k < a.lines.size(); ++k) {
    if (!a.onBoard[k] || a.wide[k]) continue;
    const LineBox& b = a.boxes[k];
    left = n == 0 ? b.left : std::min(left, b.left);
    top = n == 0 ? b.top : std::min(top, b.top);
    right = n == 0 ? b.right : std::max(right, b.right);
    bottom = n == 0 ? b.bottom : std::max(bottom, b.bottom);
    extent += std::max(b.right - b.left, b.bottom - b.top);
    ++n;
  }
  // Long lines would sit in many cells each: the grid pays only where boxes
  // are small beside the board.
  a.useGrid =
      static_cast<size_t>(n) >= GridFrom && extent / n * 8 < std::max(right - left, bottom - top);
  if (!a.useGrid) return;
  g.originX = left;
  g.originY = top;
  g.cell = std::max<int64_t>(
      {extent / n, (right - left) / MaxGridSide + 1, (bottom - top) / MaxGridSide + 1, 8});
  g.columns = static_cast<int32_t>((right - left) / g.cell + 1);
  g.rows = static_cast<int32_t>((bottom - top) / g.cell + 1);
  g.cells.assign(At(g.columns * g.rows), {});
}

// Calls visit(e) once for every line on the board other than d whose box may
// meet the box of d.
// Without the grid the scan starts at line `from`.
template <typename Visit>
void ForCandidates(CrossingAnalysis& a, int32_t d, Visit visit, int32_t from = 1) {
  const int32_t n = UpperBound(a.lines);
  const LineBox& box = a.boxes[At(d)];
  if (a.wide[At(d)] || !a.useGrid) {
    const bool all = a.wide[At(d)] != 0;
    for (int32_t e = from; e <= n; ++e)
      if (e != d && a.onBoard[At(e)] && (all || a.wide[At(e)] || Overlap(box, a.boxes[At(e)])))
        visit(e);
    return;
  }
  if (++a.query == 0) {
    std::fill(a.seen.begin(), a.seen.end(), 0);
    a.query = 1;
  }
  const uint32_t q = a.query;
  ForCells(a.grid, box, [&](std::vector<int32_t>& cell) {
    for (int32_t e : cell) {
      if (a.seen[At(e)] == q) continue;
      a.seen[At(e)] = q;
      if (e != d && Overlap(box, a.boxes[At(e)])) visit(e);
    }
  });
  for (int32_t e : a.wideLines)
    if (e != d) visit(e);
}

// Judges the pair (lo, hi) both ways, as the count (lo first) and the
// colouring (each line first) pair it. Bits: 1 counted, 2 lo is crossed with
// lo first, 4 hi is crossed with hi first.
int Judge(CrossingAnalysis& a, int32_t lo, int32_t hi) {
  const int counted = Crosses(a, lo, hi);
  ++a.pairTests;
  if (SharesCircle(a.lines[At(lo)], a.lines[At(hi)])) return counted;
  ++a.pairTests;
  return counted | (counted << 1) | (Crosses(a, hi, lo) << 2);
}

// Every pair of a new board, each judged once from its lower line; lists fill
// in any order and are sorted at the end.
void JudgeAll(CrossingAnalysis& a) {
  for (size_t k = 1; k < a.lines.size(); ++k) {
    if (!a.onBoard[k]) continue;
    const auto d = static_cast<int32_t>(k);
    ForCandidates(
        a, d,
        [&a, d](int32_t e) {
          if (e < d) return;
          const int bits = Judge(a, d, e);
          if (bits & 1) {
            a.countPartners[At(d)].push_back(e);
            a.countPartners[At(e)].push_back(d);
          }
          if (bits & 2) {
            a.colourOut[At(d)].push_back(e);
            a.colourIn[At(e)].push_back(d);
          }
          if (bits & 4) {
            a.colourOut[At(e)].push_back(d);
            a.colourIn[At(d)].push_back(e);
          }
        },
        d + 1);
  }
  for (auto* lists : {&a.countPartners, &a.colourOut, &a.colourIn})
    for (std::vector<int32_t>& list : *lists) std::sort(list.begin(), list.end());
}

// Replaces the sorted list `old` of line d by `fresh`, and on every partner
// that did not move puts d into or out of its mirror list. Partners that
// moved get lists of their own made the same way.
template <typename Changed>
void Replace(CrossingAnalysis& a, int32_t d, std::vector<int32_t>& old,
             const std::vector<int32_t>& fresh, std::vector<std::vector<int32_t>>& mirror,
             Changed changed) {
  auto o = old.cbegin();
  auto f = fresh.cbegin();
  while (o != old.cend() || f != fresh.cend()) {
    if (f == fresh.cend() || (o != old.cend() && *o < *f)) {
      if (!a.dirty[At(*o)]) EraseSorted(mirror[At(*o)], d);
      changed(*o++);
    } else if (o == old.cend() || *f < *o) {
      if (!a.dirty[At(*f)]) InsertSorted(mirror[At(*f)], d);
      changed(*f++);
    } else {
      ++o, ++f;
    }
  }
  old = fresh;
}

// Judges line d afresh against every line its box may meet, then changes
// only the relations that came out differently.
void Recheck(CrossingAnalysis& a, int32_t d) {
  std::vector<int32_t>& count = a.freshCount;
  std::vector<int32_t>& out = a.freshOut;
  std::vector<int32_t>& in = a.freshIn;
  count.clear(), out.clear(), in.clear();
  ForCandidates(a, d, [&](int32_t e) {
    const bool first = d < e;
    const int bits = first ? Judge(a, d, e) : Judge(a, e, d);
    if (bits & 1) count.push_back(e);
    if (bits & (first ? 2 : 4)) out.push_back(e);
    if (bits & (first ? 4 : 2)) in.push_back(e);
  });
  for (std::vector<int32_t>* list : {&count, &out, &in}) std::sort(list->begin(), list->end());
  Replace(a, d, a.countPartners[At(d)], count, a.countPartners,
          [&a, d](int32_t p) { a.entriesStale[At(std::min(p, d))] = 1; });
  Replace(a, d, a.colourOut[At(d)], out, a.colourIn, [](int32_t) {});
  Replace(a, d, a.colourIn[At(d)], in, a.colourOut, [](int32_t) {});
  a.entriesStale[At(d)] = 1;
}

void RebuildEntries(CrossingAnalysis& a) {
  for (size_t i = 1; i < a.lines.size(); ++i) {
    if (!a.entriesStale[i]) continue;
    a.entriesStale[i] = 0;
    const std::vector<int32_t>& partners = a.countPartners[i];
    const auto from = std::upper_bound(partners.begin(), partners.end(), static_cast<int32_t>(i));
    // A line that was rechecked often finds the same pairs again.
    std::vector<int32_t>& listed = a.entryPartners[i];
    if (std::equal(from, partners.end(), listed.begin(), listed.end())) continue;
    listed.assign(from, partners.end());
    std::string& text = a.entries[i];
    text.clear();
    const std::string& first = a.numberTexts[i];
    for (int32_t p : listed) {
      text += first;
      text += a.numberTexts[At(p)];
      text += "\r\n";
    }
  }
  size_t pairs = 0;
  for (size_t i = 1; i < a.lines.size(); ++i) pairs += a.countPartners[i].size();
  a.count = static_cast<int32_t>(pairs / 2);
}

void Rebuild(CrossingAnalysis& a, const std::vector<Circle>& circles,
             const std::vector<Line>& lines) {
  a.circles = circles;
  a.lines = lines;
  const size_t m = lines.size();
  const int32_t top = UpperBound(circles);
  a.onBoard.assign(m, 0);
  a.wide.assign(m, 0);
  a.boxes.assign(m, {});
  a.countPartners.assign(m, {});
  a.colourOut.assign(m, {});
  a.colourIn.assign(m, {});
  a.entries.assign(m, {});
  a.entryPartners.assign(m, {});
  a.entriesStale.assign(m, 1);
  a.dirty.assign(m, 0);
  a.seen.assign(m, 0);
  a.query = 0;
  a.wideLines.clear();
  a.linesOfCircle.assign(circles.size(), {});
  a.numberTexts.resize(m);
  for (size_t k = 1; k < m; ++k)
    if (a.numberTexts[k].empty()) a.numberTexts[k] = NumberText(static_cast<int64_t>(k));
  for (size_t k = 1; k < m; ++k) {
    const Line& l = lines[k];
    // A line naming a circle that is not on the board takes no part, as in
    // the all-pairs rules.
    a.onBoard[k] = l.c1 >= 0 && l.c1 <= top && l.c2 >= 0 && l.c2 <= top;
    if (!a.onBoard[k]) continue;
    a.linesOfCircle[At(l.c1)].push_back(static_cast<int32_t>(k));
    if (l.c2 != l.c1) a.linesOfCircle[At(l.c2)].push_back(static_cast<int32_t>(k));
    Measure(a, static_cast<int32_t>(k));
  }
  PlanGrid(a);
  for (size_t k = 1; k < m; ++k)
    if (a.onBoard[k]) Register(a, static_cast<int32_t>(k));
  JudgeAll(a);
  a.built = true;
  RebuildEntries(a);
}

}  // namespace

void UpdateCrossings(CrossingAnalysis& a, const std::vector<Circle>& circles,
                     const std::vector<Line>& lines) {
  a.pairTests = 0;
  if (!a.built || circles.size() != a.circles.size() || lines != a.lines) {
    Rebuild(a, circles, lines);
    return;
  }
  std::vector<int32_t> moved;
  for (size_t c = 0; c < circles.size(); ++c)
    if (!(circles[c] == a.circles[c])) moved.push_back(static_cast<int32_t>(c));
  if (moved.empty()) return;

  std::vector<int32_t> dirty;
  for (int32_t c : moved)
    for (int32_t k : a.linesOfCircle[At(c)])
      if (!a.dirty[At(k)]) {
        a.dirty[At(k)] = 1;
        dirty.push_back(k);
      }
  // When most lines moved, judging every pair afresh costs less.
  if (dirty.size() * 3 > lines.size()) {
    Rebuild(a, circles, lines);
    return;
  }
  std::sort(dirty.begin(), dirty.end());
  for (int32_t d : dirty) Unregister(a, d);
  for (int32_t c : moved) a.circles[At(c)] = circles[At(c)];
  for (int32_t d : dirty) {
    Measure(a, d);
    Register(a, d);
  }
  // A pair of two moved lines is judged from both; both come out the same.
  for (int32_t d : dirty) Recheck(a, d);
  for (int32_t d : dirty) a.dirty[At(d)] = 0;
  RebuildEntries(a);
}

void ForgetCrossings(CrossingAnalysis& a) { a = CrossingAnalysis{}; }

void WriteCrossList(CrossingAnalysis& a, std::string& list) {
  size_t size = 0;
  for (size_t i = 1; i < a.entries.size(); ++i) size += a.entries[i].size();
  list.clear();
  list.reserve(size);
  for (size_t i = 1; i < a.entries.size(); ++i) list += a.entries[i];
  // No "\r\n" after the last entry.
  if (!list.empty()) list.resize(list.size() - 2);
}

int32_t CrossingColour(const CrossingAnalysis& a, int32_t k) {
  if (k < 1 || At(k) >= a.colourOut.size()) return Blue;
  return a.colourOut[At(k)].empty() ? Blue : Red;
}
