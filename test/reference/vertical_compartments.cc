#include "reference/vertical_compartments.h"

#include <cstdint>

#include "kernel/bound_walk.h"
#include "kernel/numeric.h"

namespace plotsift::reference {

Vertical_compartments::Vertical_compartments(Coordinates x_in, Coordinates y_in, double size_in)
    : x(x_in), y(y_in), size(size_in) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return;
  const double x_min = first_min(x.data(), n);
  const double x_max = first_max(x.data(), n);
  const double y_min = first_min(y.data(), n);
  const double y_max = first_max(y.data(), n);
  const Coordinates y_interval{y_min, y_max};
  if (!(x_max >= x_min)) return;

  // The same limit as the fast class, checked before walking: 2^31 compartments would
  // never be walked one by one here.
  bool every_pixel_takeable = true;
  for (int32_t i = 0; i < n; ++i)
    if (!check_point_in_box(x[i], y[i], {x_min, x_max}, y_interval)) every_pixel_takeable = false;
  compartment_total(x_min, x_max, size, every_pixel_takeable);

  double left = x_min;
  while (true) {
    const double right = left + size;
    const Coordinates x_interval{left, right};
    Coordinates in_x, in_y, out_x, out_y;
    const auto count = static_cast<int32_t>(x.size());
    for (int32_t i = 0; i < count; ++i) {
      if (check_point_in_box(x[i], y[i], x_interval, y_interval)) {
        in_x.push_back(x[i]);
        in_y.push_back(y[i]);
      } else {
        out_x.push_back(x[i]);
        out_y.push_back(y[i]);
      }
    }
    x = out_x;
    y = out_y;
    x_groups.push_back(Group_of_arrays(in_x));
    y_groups.push_back(Group_of_arrays(in_y));
    if (out_x.empty()) break;
    if (!(x_max >= right)) break;
    if (right <= left) break;
    left = right;
  }
}

}  // namespace plotsift::reference
