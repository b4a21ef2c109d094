#include "converter/layout/RulingTables.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A rule is a line when it is at most this thick and several times longer than thick.
constexpr double kMaxThickness = 3;
// Lines closer than this meet, and edges closer than this are one edge.
constexpr double kTolerance = 2.5;
// A page with more lines than this is a drawing, not a page of tables; matching every line
// against every other would take too long.
constexpr size_t kMaxSegments = 3000;

struct Segment {
  bool horizontal;
  double at;        // y of a horizontal line, x of a vertical one
  double from, to;  // its extent along the other axis
};

bool ToSegment(const Box& rule, Segment& segment) {
  const double w = rule.width(), h = rule.height();
  if (h <= kMaxThickness && w >= 3 * std::max(h, 1.0)) {
    segment = {true, rule.centerY(), rule.x0, rule.x1};
    return true;
  }
  if (w <= kMaxThickness && h >= 3 * std::max(w, 1.0)) {
    segment = {false, rule.centerX(), rule.y0, rule.y1};
    return true;
  }
  return false;
}

bool Meet(const Segment& a, const Segment& b) {
  if (a.horizontal == b.horizontal)  // one line drawn in pieces
    return std::fabs(a.at - b.at) <= kTolerance && a.from <= b.to + kTolerance &&
           b.from <= a.to + kTolerance;
  const Segment& h = a.horizontal ? a : b;
  const Segment& v = a.horizontal ? b : a;
  return v.at >= h.from - kTolerance && v.at <= h.to + kTolerance &&
         h.at >= v.from - kTolerance && h.at <= v.to + kTolerance;
}

int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The distinct positions among values, those within the tolerance taken as one.
std::vector<double> Edges(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::vector<double> edges;
  for (double v : values)
    if (edges.empty() || v - edges.back() > kTolerance) edges.push_back(v);
  return edges;
}

int Interval(const std::vector<double>& edges, double at) {
  for (size_t i = 0; i + 1 < edges.size(); ++i)
    if (at >= edges[i] && at < edges[i + 1]) return static_cast<int>(i);
  return -1;
}

}  // namespace

int RuledGrid::RowAt(double y) const { return Interval(ys, y); }
int RuledGrid::ColumnAt(double x) const { return Interval(xs, x); }

bool RuleCrosses(const std::vector<Box>& rules, bool vertical, double at, double across) {
  for (const Box& rule : rules) {
    Segment segment;
    if (ToSegment(rule, segment) && segment.horizontal != vertical &&
        std::fabs(segment.at - at) <= kTolerance && across >= segment.from - kTolerance &&
        across <= segment.to + kTolerance)
      return true;
  }
  return false;
}

std::vector<RuledGrid> FindRuledGrids(const std::vector<Box>& rules) {
  std::vector<Segment> segments;
  for (const Box& rule : rules) {
    Segment segment;
    if (ToSegment(rule, segment)) segments.push_back(segment);
  }
  if (segments.size() > kMaxSegments) return {};
  std::vector<int> parent(segments.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (size_t i = 0; i < segments.size(); ++i)
    for (size_t j = i + 1; j < segments.size(); ++j)
      if (Meet(segments[i], segments[j]))
        parent[Root(parent, static_cast<int>(i))] = Root(parent, static_cast<int>(j));

  std::vector<RuledGrid> grids;
  for (size_t group = 0; group < segments.size(); ++group) {
    if (Root(parent, static_cast<int>(group)) != static_cast<int>(group)) continue;
    std::vector<double> xs, ys;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (Root(parent, static_cast<int>(i)) != static_cast<int>(group)) continue;
      (segments[i].horizontal ? ys : xs).push_back(segments[i].at);
    }
    RuledGrid grid{Edges(xs), Edges(ys)};
    if (grid.xs.size() < 2 || grid.ys.size() < 2) continue;
    if ((grid.xs.size() - 1) * (grid.ys.size() - 1) < 2) continue;  // a frame, not a table
    grids.push_back(std::move(grid));
  }
  std::sort(grids.begin(), grids.end(),
            [](const RuledGrid& a, const RuledGrid& b) { return a.ys.front() < b.ys.front(); });
  return grids;
}
