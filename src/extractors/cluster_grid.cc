#include "extractors/cluster_grid.h"

#include <algorithm>
#include <cmath>

namespace plotsift {

namespace {

// Beyond this, squared differences could overflow; below the radius floor, the
// squares of differences near the radius could underflow.
constexpr double k_largest_coordinate = 1e100;
constexpr double k_smallest_radius = 1e-100;

// A member's true |dx| is below radius * (1 + 5 ulp); the query reaches this much
// further so that rounding of the bounds cannot cut a member off.
constexpr double k_reach_factor = 1.0 + 0x1p-20;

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
    : radius(radius_in), reach(radius_in * k_reach_factor) {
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
  // Cell indexes stay well inside 32 bits.
  const double cap = std::fmin(2.0 * n + 16.0, 0x1p30);
  double side = radius;
  while (((max_x - min_x) / side + 1) * ((max_y - min_y) / side + 1) > cap) side *= 2;
  per_side = 1 / side;
  columns = static_cast<int32_t>((max_x - min_x) * per_side) + 1;
  rows = static_cast<int32_t>((max_y - min_y) * per_side) + 1;

  std::vector<int32_t> cell_of(n, -1);
  cell_begin.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
  for (int32_t i = 0; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    cell_of[i] = row_of(y[i]) * columns + column_of(x[i]);
    ++cell_begin[cell_of[i] + 1];
  }
  for (std::size_t c = 1; c < cell_begin.size(); ++c) cell_begin[c] += cell_begin[c - 1];
  cell_end.assign(cell_begin.begin(), cell_begin.end() - 1);
  entries.resize(cell_begin.back());
  for (int32_t i = 0; i < n; ++i)
    if (cell_of[i] >= 0) entries[cell_end[cell_of[i]]++] = {x[i], y[i], i};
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

void Cluster_grid::take(double seed_x, double seed_y, std::vector<int32_t>& members) {
  const int32_t first_column = column_of(seed_x - reach);
  const int32_t last_column = column_of(seed_x + reach);
  const int32_t first_row = row_of(seed_y - reach);
  const int32_t last_row = row_of(seed_y + reach);
  for (int32_t r = first_row; r <= last_row; ++r)
    for (int32_t c = first_column; c <= last_column; ++c)
      take_from_cell(r * columns + c, seed_x, seed_y, members);
}

// The pixels that stay keep their order in the cell.
void Cluster_grid::take_from_cell(int32_t cell, double seed_x, double seed_y,
                                  std::vector<int32_t>& members) {
  int32_t kept = cell_begin[cell];
  for (int32_t e = cell_begin[cell]; e < cell_end[cell]; ++e) {
    const Entry entry = entries[e];
    if (radius > distance(seed_x, seed_y, entry.x, entry.y))
      members.push_back(entry.point);
    else
      entries[kept++] = entry;
  }
  cell_end[cell] = kept;
}

}  // namespace plotsift
