#include "grouping/sorted_pixels.h"

#include <algorithm>
#include <cmath>

#include "grouping/box_bubble.h"

namespace plotsift {

Sorted_pixels::Sorted_pixels(const Coordinates& x_in, const Coordinates& y_in, double side_in)
    : x(x_in), y(y_in), side(side_in), taken(x_in.size(), 0) {
  const auto n = static_cast<int32_t>(x.size());
  // No box holds a pixel with a NaN coordinate, and without NaN the order is strict weak.
  for (int32_t i = 0; i < n; ++i)
    if (!std::isnan(x[i]) && !std::isnan(y[i])) order.push_back(i);
  std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
    if (x[a] != x[b]) return x[a] < x[b];
    if (y[a] != y[b]) return y[a] < y[b];
    return a < b;
  });
  sorted_x.reserve(order.size());
  sorted_y.reserve(order.size());
  for (const int32_t pixel : order) {
    sorted_x.push_back(x[pixel]);
    sorted_y.push_back(y[pixel]);
  }
  skip.resize(order.size() + 1);
  for (std::size_t e = 0; e < skip.size(); ++e) skip[e] = static_cast<int32_t>(e);
}

// Breadth first: members are queried in the order they joined, which is the order of
// the waves and of the frontier inside each wave; each query's finds are merged back into
// input order, the order of the free pixels, from their runs of equal coordinates.
bool Sorted_pixels::take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y) {
  if (taken[seed]) return false;
  taken[seed] = 1;
  growing.assign(1, seed);
  for (std::size_t next = 0; next < growing.size(); ++next) {
    const std::size_t first_found = growing.size();
    take_neighbours(growing[next]);
    merge_finds(growing, first_found);
  }
  group_x.resize(growing.size());
  group_y.resize(growing.size());
  for (std::size_t k = 0; k < growing.size(); ++k) {
    group_x[k] = x[growing[k]];
    group_y[k] = y[growing[k]];
  }
  return true;
}

int32_t Sorted_pixels::next_free(int32_t entry) {
  while (skip[entry] != entry) {
    skip[entry] = skip[skip[entry]];
    entry = skip[entry];
  }
  return entry;
}

void Sorted_pixels::take_neighbours(int32_t pixel) {
  const Box_bubble box(x[pixel], y[pixel], side);
  if (!box.can_hold_points()) return;
  const auto xs_begin = sorted_x.begin();
  const auto ys_begin = sorted_y.begin();
  const auto range_begin =
      static_cast<int32_t>(std::lower_bound(xs_begin, sorted_x.end(), box.x_low) - xs_begin);
  const auto range_end =
      static_cast<int32_t>(std::upper_bound(xs_begin, sorted_x.end(), box.x_high) - xs_begin);
  for (int32_t run = next_free(range_begin); run < range_end;) {
    const auto run_end = static_cast<int32_t>(
        std::upper_bound(xs_begin + run, xs_begin + range_end, sorted_x[run]) - xs_begin);
    const auto low = static_cast<int32_t>(
        std::lower_bound(ys_begin + run, ys_begin + run_end, box.y_low) - ys_begin);
    for (int32_t e = next_free(low); e < run_end && sorted_y[e] <= box.y_high;
         e = next_free(e + 1)) {
      const int32_t candidate = order[e];
      if (taken[candidate]) {
        skip[e] = e + 1;
      } else if (box.contains(x[candidate], y[candidate])) {
        taken[candidate] = 1;
        growing.push_back(candidate);
        skip[e] = e + 1;
      }
    }
    run = next_free(run_end);
  }
}

}  // namespace plotsift
