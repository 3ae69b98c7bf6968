#include "grouping/vertical_compartments.h"

#include <algorithm>

#include "kernel/bound_walk.h"
#include "kernel/numeric.h"

namespace plotsift {

Vertical_compartments::Vertical_compartments(const Coordinates& x, const Coordinates& y,
                                             double size) {
  const auto n = static_cast<int32_t>(std::min(x.size(), y.size()));
  if (n == 0) return;
  const double x_min = first_min(x.data(), n);
  const double x_max = first_max(x.data(), n);
  const double y_min = first_min(y.data(), n);
  const double y_max = first_max(y.data(), n);
  if (!(x_max >= x_min)) return;
  std::vector<int32_t> filled_of_pixel(static_cast<std::size_t>(n), -1);
  {
    std::vector<Keyed_pixel> sorted;
    sorted.reserve(filled_of_pixel.size());
    for (int32_t i = 0; i < n; ++i) {
      if (x_min <= x[i] && x[i] <= x_max && y_min <= y[i] && y[i] <= y_max)
        sorted.push_back({x[i], i});
    }
    total = compartment_total(x_min, x_max, size, static_cast<int32_t>(sorted.size()) == n);
    // No NaN is left among the keys, so the comparison is a strict weak order; the order
    // of equal x does not matter, as each compartment regathers its pixels in input order.
    std::sort(sorted.begin(), sorted.end(),
              [](const Keyed_pixel& a, const Keyed_pixel& b) { return a.x < b.x; });
    walk(sorted, x_min, size, filled_of_pixel);
  }
  gather(x, y, filled_of_pixel);
}

// Every pixel still to be taken lies right of `left`, so a compartment takes the sorted
// pixels up to its right bound; those that end before the next pixel are empty and their
// bounds are skipped in one go.
void Vertical_compartments::walk(const std::vector<Keyed_pixel>& sorted, double x_min, double size,
                                 std::vector<int32_t>& filled_of_pixel) {
  double left = x_min;
  std::size_t next = 0;
  int32_t k = 0;
  while (next < sorted.size() && k < total) {
    const Bound_skip skip = skip_bounds(left, size, sorted[next].x, false, total - 1 - k);
    left = skip.bound;
    k += static_cast<int32_t>(skip.steps);
    const double right = left + size;
    const std::size_t first = next;
    while (next < sorted.size() && sorted[next].x <= right)
      filled_of_pixel[sorted[next++].index] = filled_count();
    // A compartment that takes nothing here is the last one: its bound stopped growing.
    if (next == first) return;
    positions.push_back(k);
    starts.push_back(static_cast<int32_t>(next));
    left = right;
    ++k;
  }
}

void Vertical_compartments::gather(const Coordinates& x, const Coordinates& y,
                                   const std::vector<int32_t>& filled_of_pixel) {
  x_taken.resize(static_cast<std::size_t>(starts.back()));
  y_taken.resize(x_taken.size());
  std::vector<int32_t> cursor(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < filled_of_pixel.size(); ++i) {
    const int32_t j = filled_of_pixel[i];
    if (j < 0) continue;
    const int32_t at = cursor[j]++;
    x_taken[at] = x[i];
    y_taken[at] = y[i];
  }
}

}  // namespace plotsift
