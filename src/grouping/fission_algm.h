// Groups pixels that are connected through box neighbourhoods: two pixels are
// neighbours when each coordinate lies within 1.5 x size of the other's (bounds
// included, as the box of side 3 x size centred on the first pixel rounds them).
// Group k starts with the earliest pixel not in groups 0..k-1; inside a group the
// order is seed, seed's box, then each growth wave in frontier order, and every box's
// new pixels in input order. Means taken over a group depend on that order, so it is
// part of the result. A NaN coordinate never joins a group; no input gives no groups.
// Cost: for charts on a grid of whole pixels down to sixteenths and boxes up to 127
// grid points wide, a lattice built in O(n) and a few mask operations per block of a
// pixel's box that still holds free pixels; otherwise a grid of box-sized cells
// built in O(n) and a few cells read per pixel; when no grid separates the pixels, one
// sort and O(log n) per query instead. About 15 to 100 bytes per pixel besides the result.
#pragma once

#include <cstdint>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Fission_algm {
 public:
  Fission_algm(const Coordinates& x, const Coordinates& y, double size);

  const Groups& x_groups_func() const { return x_groups; }
  const Groups& y_groups_func() const { return y_groups; }

 private:
  template <class Free_pixels>
  void collect_groups(int32_t count, Free_pixels& free_pixels);

  Groups x_groups;
  Groups y_groups;
};

}  // namespace plotsift
