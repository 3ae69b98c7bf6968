#include "extractors/cluster_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/inline_distance.h"

namespace plotsift {

namespace {

// Beyond this, squared differences could overflow; below the radius floor, the
// squares of differences near the radius could underflow.
constexpr double k_largest_coordinate = 1e100;
constexpr double k_smallest_radius = 1e-100;

// A member's true |dx| is below radius * (1 + 5 ulp); the query reaches this much
// further so that rounding of the bounds cannot cut a member off.
constexpr double k_reach_factor = 1.0 + 0x1p-20;

// Finer cells leave fewer pixels on the rim of a query, but each query reads more cells.
constexpr double k_cells_per_radius = 4;

// A computed distance is within 3 ulp of the true one, a computed squared box extent
// within 4 ulp; a box is judged inside or outside only past this far wider margin.
constexpr double k_grow = 1.0 + 0x1p-30;
constexpr double k_shrink = 1.0 - 0x1p-30;

bool finite_point(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

bool Cluster_grid::usable(const Coordinates& x, const Coordinates& y, double radius) {
  if (!(radius >= k_smallest_radius && radius <= k_largest_coordinate)) return false;
  double largest = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!finite_point(x[i], y[i])) continue;
    largest = std::max({largest, std::fabs(x[i]), std::fabs(y[i])});
  }
  // The bounds seed -/+ reach are rounded by half an ulp of the coordinate; that
  // must stay below the slack of the reach factor.
  return largest <= k_largest_coordinate && largest * 0x1p-32 <= radius;
}

Cluster_grid::Cluster_grid(const Coordinates& x, const Coordinates& y, double radius_in)
    : radius(radius_in), radius_squared(radius_in * radius_in), reach(radius_in * k_reach_factor) {
  const auto n = static_cast<int32_t>(x.size());
  double max_x = 0;
  double max_y = 0;
  bool any = false;
  for (int32_t i = 0; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    if (!any || x[i] < min_x) min_x = x[i];
    if (!any || y[i] < min_y) min_y = y[i];
    if (!any || x[i] > max_x) max_x = x[i];
    if (!any || y[i] > max_y) max_y = y[i];
    any = true;
  }
  // At most one cell per pixel, and cell indexes well inside 32 bits.
  const double cap = std::fmin(n + 16.0, 0x1p30);
  double side = radius / k_cells_per_radius;
  while (((max_x - min_x) / side + 1) * ((max_y - min_y) / side + 1) > cap) side *= 2;
  per_side = 1 / side;
  columns = static_cast<int32_t>((max_x - min_x) * per_side) + 1;
  rows = static_cast<int32_t>((max_y - min_y) * per_side) + 1;

  const std::size_t cells = static_cast<std::size_t>(columns) * rows;
  std::vector<int32_t> cell_of(n, -1);
  cell_begin.assign(cells + 1, 0);
  for (int32_t i = 0; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    cell_of[i] = row_of(y[i]) * columns + column_of(x[i]);
    ++cell_begin[cell_of[i] + 1];
  }
  for (std::size_t c = 1; c < cell_begin.size(); ++c) cell_begin[c] += cell_begin[c - 1];
  cell_end.assign(cell_begin.begin(), cell_begin.end() - 1);
  constexpr double inf = std::numeric_limits<double>::infinity();
  boxes.assign(cells, {inf, -inf, inf, -inf});
  entries.resize(cell_begin.back());
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = cell_of[i];
    if (c < 0) continue;
    entries[cell_end[c]++] = {x[i], y[i], i};
    Box& box = boxes[c];
    box.low_x = std::min(box.low_x, x[i]);
    box.high_x = std::max(box.high_x, x[i]);
    box.low_y = std::min(box.low_y, y[i]);
    box.high_y = std::max(box.high_y, y[i]);
  }
}

// Monotone in the value and clamped to the grid, so a range of values maps onto a
// range of cells that holds every pixel inside it; truncation is the floor here, as
// the offset is positive.
int32_t Cluster_grid::column_of(double value) const {
  const double c = (value - min_x) * per_side;
  if (!(c > 0)) return 0;
  return c >= columns - 1 ? columns - 1 : static_cast<int32_t>(c);
}

int32_t Cluster_grid::row_of(double value) const {
  const double r = (value - min_y) * per_side;
  if (!(r > 0)) return 0;
  return r >= rows - 1 ? rows - 1 : static_cast<int32_t>(r);
}

// Inside: the farthest corner of the box is nearer than the radius by far more than any
// rounding, so every pixel passes the exact test; outside: the nearest point of the box
// is that much farther, so every pixel fails it.
Cluster_grid::Reach Cluster_grid::reach_of(const Box& box, double seed_x, double seed_y) const {
  const double gap_x = std::max(0.0, std::max(box.low_x - seed_x, seed_x - box.high_x));
  const double gap_y = std::max(0.0, std::max(box.low_y - seed_y, seed_y - box.high_y));
  if ((gap_x * gap_x + gap_y * gap_y) * k_shrink > radius_squared * k_grow) return Reach::outside;
  const double span_x = std::max(seed_x - box.low_x, box.high_x - seed_x);
  const double span_y = std::max(seed_y - box.low_y, box.high_y - seed_y);
  if ((span_x * span_x + span_y * span_y) * k_grow < radius_squared * k_shrink)
    return Reach::inside;
  return Reach::across;
}

int32_t Cluster_grid::take(double seed_x, double seed_y, int32_t label,
                           std::vector<int32_t>& labels) {
  const int32_t first_column = column_of(seed_x - reach);
  const int32_t last_column = column_of(seed_x + reach);
  const int32_t first_row = row_of(seed_y - reach);
  const int32_t last_row = row_of(seed_y + reach);
  int32_t taken = 0;
  for (int32_t r = first_row; r <= last_row; ++r)
    for (int32_t c = first_column; c <= last_column; ++c)
      taken += take_from_cell(r * columns + c, seed_x, seed_y, label, labels);
  return taken;
}

// The pixels that stay keep their order in the cell.
int32_t Cluster_grid::take_from_cell(int32_t cell, double seed_x, double seed_y, int32_t label,
                                     std::vector<int32_t>& labels) {
  const int32_t begin = cell_begin[cell];
  const int32_t end = cell_end[cell];
  if (begin == end) return 0;
  const Reach where = reach_of(boxes[cell], seed_x, seed_y);
  if (where == Reach::outside) return 0;
  if (where == Reach::inside) {
    for (int32_t e = begin; e < end; ++e) labels[entries[e].point] = label;
    cell_end[cell] = begin;
    return end - begin;
  }
  int32_t kept = begin;
  for (int32_t e = begin; e < end; ++e) {
    const Entry entry = entries[e];
    if (radius > distance_inline(seed_x, seed_y, entry.x, entry.y))
      labels[entry.point] = label;
    else
      entries[kept++] = entry;
  }
  cell_end[cell] = kept;
  return end - kept;
}

}  // namespace plotsift
