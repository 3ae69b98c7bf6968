/*
 * Splits a point list in one pass, inside the constructor, into the points boxed around the first
 * one and the rest.
 */
#include "reference/box_bubble.h"

#include <cstdint>
#include <utility>

namespace plotsift::reference {

Box_bubble::Box_bubble(Coordinates x_in, Coordinates y_in, double size_in)
    : x(std::move(x_in)), y(std::move(y_in)), size(size_in) {
  if (x.empty()) return;
  const double x0 = x[0];
  const double y0 = y[0];
  // The seed goes in without a box test, so it is entry 0 of the group; Fission_algm relies on
  // this when it skips that entry.
  x_group.push_back(x0);
  y_group.push_back(y0);
  // A seed at x 10 with size 3 gives bounds 8.5 and 11.5.
  const double half = 0.5 * size;
  const Coordinates x_bounds{x0 - half, x0 + half};
  const Coordinates y_bounds{y0 - half, y0 + half};
  const auto n = static_cast<int32_t>(x.size());
  if (n <= 1) return;
  for (int32_t i = 1; i < n; ++i) {
    if (check_point_in_box(x[i], y[i], x_bounds, y_bounds)) {
      x_group.push_back(x[i]);
      y_group.push_back(y[i]);
    } else {
      x_remain.push_back(x[i]);
      y_remain.push_back(y[i]);
    }
  }
}

}  // namespace plotsift::reference
