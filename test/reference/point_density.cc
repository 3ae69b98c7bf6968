/*
 * Walks from point to point, each time going on to the one min_index picks from the distances, and
 * keeps the visits whose number the selector's divisor divides. The current point stays at entry 0
 * and is dropped once the next is chosen.
 */
#include "reference/point_density.h"

#include <cstdint>
#include <limits>

namespace plotsift::reference {

namespace {

// The selector is matched exactly, and any other value keeps nothing. At 0.052 visits 0, 4 and 8
// are kept.
bool keeps(double selector, int32_t v) {
  if (selector == 0.05) return v % 1 == 0;
  if (selector == 0.051) return v % 2 == 0;
  if (selector == 0.052) return v % 4 == 0;
  if (selector == 0.053) return v % 8 == 0;
  if (selector == 0.054) return v % 8 == 0;
  if (selector == 0.055) return v % 16 == 0;
  return false;
}

}  // namespace

Groups point_density(Coordinates x, Coordinates y, double selector) {
  const auto n = static_cast<int32_t>(x.size());
  // Empty input yields one group, not two, so entry 1 exists only for non-empty input.
  if (n == 0) return {Group_of_arrays(Coordinates{std::numeric_limits<double>::quiet_NaN()})};
  Coordinates kept_x;
  Coordinates kept_y;
  int32_t v = 0;
  while (!x.empty()) {
    if (keeps(selector, v)) {
      kept_x.push_back(x[0]);
      kept_y.push_back(y[0]);
    }
    Coordinates d = array_distances(x, y);
    if (d.size() >= 2) {
      // Removing entry 0 from d as well as from x and y keeps the three aligned, so k indexes them
      // all.
      d.erase(d.begin());
      x.erase(x.begin());
      y.erase(y.begin());
      const int32_t k = min_index(d);
      const double next_x = x[k];
      const double next_y = y[k];
      x.erase(x.begin() + k);
      y.erase(y.begin() + k);
      x.insert(x.begin(), next_x);
      y.insert(y.begin(), next_y);
    } else {
      x.erase(x.begin());
      y.erase(y.begin());
    }
    v = v + 1;
  }
  return {Group_of_arrays(kept_x), Group_of_arrays(kept_y)};
}

}  // namespace plotsift::reference
