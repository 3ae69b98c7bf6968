#include "extractors/cluster_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

Cluster_grid::Extent Cluster_grid::finite_extent(const Coordinates& x, const Coordinates& y) {
  Extent extent{0, 0, 0, 0, false};
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!finite_point(x[i], y[i])) continue;
    if (!extent.any) {
      extent = {x[i], x[i], y[i], y[i], true};
      continue;
    }
    extent.min_x = std::min(extent.min_x, x[i]);
    extent.max_x = std::max(extent.max_x, x[i]);
    extent.min_y = std::min(extent.min_y, y[i]);
    extent.max_y = std::max(extent.max_y, y[i]);
  }
  return extent;
}

bool Cluster_grid::usable(const Extent& extent, double radius) {
  if (!(radius >= k_smallest_radius && radius <= k_largest_coordinate)) return false;
  const double largest = std::max({std::fabs(extent.min_x), std::fabs(extent.max_x),
                                   std::fabs(extent.min_y), std::fabs(extent.max_y)});
  // The bounds seed -/+ reach are rounded by half an ulp of the coordinate; that
  // must stay below the slack of the reach factor.
  return largest <= k_largest_coordinate && largest * 0x1p-32 <= radius;
}

Cluster_grid::Cluster_grid(const Coordinates& x_in, const Coordinates& y_in, double radius_in,
                           const Extent& extent)
    : x(x_in),
      y(y_in),
      radius(radius_in),
      radius_squared(radius_in * radius_in),
      reach(radius_in * k_reach_factor),
      min_x(extent.min_x),
      min_y(extent.min_y) {
  const auto n = static_cast<int32_t>(x.size());
  const double width = extent.max_x - extent.min_x;
  const double height = extent.max_y - extent.min_y;
  // At most one cell per pixel, and cell indexes well inside 32 bits.
  const double cap = std::fmin(n + 16.0, 0x1p30);
  double side = radius / k_cells_per_radius;
  while ((width / side + 1) * (height / side + 1) > cap) side *= 2;
  per_side = 1 / side;
  columns = static_cast<int32_t>(width * per_side) + 1;
  rows = static_cast<int32_t>(height * per_side) + 1;

  const std::size_t cells = static_cast<std::size_t>(columns) * rows;
  constexpr double inf = std::numeric_limits<double>::infinity();
  boxes.assign(cells, {inf, -inf, inf, -inf});
  std::vector<int32_t> cell_of(n, -1);
  cell_begin.assign(cells + 1, 0);
  // Rounding is monotone, so every finite pixel, between the extremes, maps inside the
  // grid without clamping.
  for (int32_t i = 0; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    const int32_t c = static_cast<int32_t>((y[i] - min_y) * per_side) * columns +
                      static_cast<int32_t>((x[i] - min_x) * per_side);
    cell_of[i] = c;
    ++cell_begin[c + 1];
    Box& box = boxes[c];
    box.low_x = std::min(box.low_x, x[i]);
    box.high_x = std::max(box.high_x, x[i]);
    box.low_y = std::min(box.low_y, y[i]);
    box.high_y = std::max(box.high_y, y[i]);
  }
  for (std::size_t c = 1; c < cell_begin.size(); ++c) cell_begin[c] += cell_begin[c - 1];
  cell_end.assign(cell_begin.begin(), cell_begin.end() - 1);
  points.resize(cell_begin.back());
  for (int32_t i = 0; i < n; ++i)
    if (cell_of[i] >= 0) points[cell_end[cell_of[i]]++] = i;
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
Cluster_grid::Overlap Cluster_grid::overlap_of(const Box& box, double seed_x, double seed_y) const {
  const double gap_x = std::max(0.0, std::max(box.low_x - seed_x, seed_x - box.high_x));
  const double gap_y = std::max(0.0, std::max(box.low_y - seed_y, seed_y - box.high_y));
  if ((gap_x * gap_x + gap_y * gap_y) * k_shrink > radius_squared * k_grow) return Overlap::outside;
  const double span_x = std::max(seed_x - box.low_x, box.high_x - seed_x);
  const double span_y = std::max(seed_y - box.low_y, box.high_y - seed_y);
  if ((span_x * span_x + span_y * span_y) * k_grow < radius_squared * k_shrink)
    return Overlap::inside;
  return Overlap::across;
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
  const Overlap where = overlap_of(boxes[cell], seed_x, seed_y);
  if (where == Overlap::outside) return 0;
  if (where == Overlap::inside) {
    for (int32_t e = begin; e < end; ++e) labels[points[e]] = label;
    cell_end[cell] = begin;
    return end - begin;
  }
  int32_t kept = begin;
  for (int32_t e = begin; e < end; ++e) {
    const int32_t p = points[e];
    if (radius > distance(seed_x, seed_y, x[p], y[p]))
      labels[p] = label;
    else
      points[kept++] = p;
  }
  cell_end[cell] = kept;
  return end - kept;
}

}  // namespace plotsift
