// One data point per bar. The pixels are grouped by the method (fission or horizontal
// runs); every group is one bar, in the order the grouping delivers them. Two readings per bar (y
// grows downward):
//   vertical bar k:   (mean x of group k, smallest y of group k), the middle of its top;
//   horizontal bar k: (largest x of group k, mean y of group k), the middle of its end.
// Means add the group's values left to right in group order; extremes take the first
// strictly smaller or greater value, so a NaN at a group's head stays. No group gives
// four empty lists. Cost: the grouping's, plus one pass over the grouped pixels.
#pragma once

#include "grouping/grouping_method.h"
#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Bar_algm {
 public:
  Bar_algm(const Coordinates& x, const Coordinates& y, double size, Grouping_method method);

  const Coordinates& x_vertical_bar() const { return x_vertical; }
  const Coordinates& y_vertical_bar() const { return y_vertical; }
  const Coordinates& x_horizontal_bar() const { return x_horizontal; }
  const Coordinates& y_horizontal_bar() const { return y_horizontal; }

 private:
  void read_bars(const Groups& x_groups, const Groups& y_groups);

  Coordinates x_vertical;
  Coordinates y_vertical;
  Coordinates x_horizontal;
  Coordinates y_horizontal;
};

}  // namespace plotsift
