#include "settings/histogram_bins.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "settings/cluster_fraction.h"
#include "settings/number_text.h"

namespace plotsift::settings {

namespace {

// A top this much higher or lower than its neighbour's is a bin edge.
constexpr double k_edge_jump = 2;
// Gaps of up to this many columns are one edge (columns dropped at a bin's side).
constexpr double k_edge_gap = 3;
constexpr double k_least_bin_width = 6;
constexpr std::size_t k_least_edges = 5;
// An edge within this share of the step from a grid line lies on it; most must.
constexpr double k_on_grid = 0.15;
constexpr double k_least_on_grid = 0.75;

// Edges as x positions between columns: column a's left edge is a - 0.5.
std::vector<double> edges_of(const std::vector<Bar_span>& spans) {
  std::vector<double> edges = {spans[0].at - 0.5};
  for (std::size_t i = 1; i < spans.size(); ++i) {
    const double gap = spans[i].at - spans[i - 1].at - 1;
    if (gap == 0) {
      if (std::fabs(spans[i].first - spans[i - 1].first) >= k_edge_jump) {
        edges.push_back(spans[i].at - 0.5);
      }
    } else if (gap <= k_edge_gap) {
      edges.push_back((spans[i].at + spans[i - 1].at) / 2);
    } else {
      edges.push_back(spans[i - 1].at + 0.5);
      edges.push_back(spans[i].at - 0.5);
    }
  }
  edges.push_back(spans.back().at + 0.5);
  return edges;
}

struct Grid {
  double step = 0;
  double origin = 0;
};

// The step and origin of the grid the edges lie on.
std::optional<Grid> fit_grid(const std::vector<double>& edges) {
  std::vector<double> distances;
  for (std::size_t i = 1; i < edges.size(); ++i) distances.push_back(edges[i] - edges[i - 1]);
  const double rough = upper_median(distances);
  if (!(rough >= k_least_bin_width)) return std::nullopt;
  double sum = 0;
  double count = 0;
  for (const double d : distances) {
    const double k = round_half_up(d / rough);
    if (k >= 1 && std::fabs(d / rough - k) <= k_on_grid * k) {
      sum += d;
      count += k;
    }
  }
  const double step = sum / count;
  const double origin = edges[0];
  double shift = 0;
  double fitting = 0;
  for (const double e : edges) {
    const double offset = e - origin - round_half_up((e - origin) / step) * step;
    if (std::fabs(offset) <= k_on_grid * step) {
      shift += offset;
      ++fitting;
    }
  }
  if (fitting < k_least_on_grid * static_cast<double>(edges.size())) return std::nullopt;
  return Grid{step, origin + shift / fitting};
}

// The grid lines inside the histogram, each moved to the edge seen near it (a drawn edge
// is exact; the grid only stands in where neighbours share a height).
std::vector<double> bin_edges(const std::vector<double>& edges, const Grid& grid, double last) {
  std::vector<double> lines;
  std::size_t next = 1;
  for (double k = 1; grid.origin + k * grid.step < last; ++k) {
    const double line = grid.origin + k * grid.step;
    while (next < edges.size() && edges[next] < line - k_on_grid * grid.step) ++next;
    const bool seen = next < edges.size() && std::fabs(edges[next] - line) <= k_on_grid * grid.step;
    lines.push_back(seen ? edges[next] : line);
  }
  return lines;
}

}  // namespace

std::optional<Histogram_bins> cut_bins(const std::vector<Bar_span>& spans) {
  if (spans.empty()) return std::nullopt;
  const std::vector<double> edges = edges_of(spans);
  if (edges.size() < k_least_edges) return std::nullopt;
  const std::optional<Grid> grid = fit_grid(edges);
  if (!grid) return std::nullopt;
  const double last = spans.back().at;
  std::unordered_set<double> cut;
  for (const double edge : bin_edges(edges, *grid, last)) {
    cut.insert(round_half_up(edge - 0.5));
    cut.insert(round_half_up(edge + 0.5));
  }
  std::vector<Bar_span> kept;
  for (const Bar_span& s : spans) {
    if (cut.count(s.at) == 0) kept.push_back(s);
  }
  Histogram_bins out;
  out.pixels = row_major(kept, true);
  out.bins = round_half_up((last + 0.5 - grid->origin) / grid->step);
  out.bin_width = std::strtod(fixed_text(grid->step, 1).c_str(), nullptr);
  return out;
}

}  // namespace plotsift::settings
