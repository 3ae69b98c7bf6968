// Literal vertical compartments, kept as the oracle for the fast class: every
// compartment scans all pixels not yet taken and keeps the rest in two new lists;
// empty compartments are appended as empty groups. The walk is counted before it is
// taken: past 2^31 - 1 compartments the class throws std::range_error, as the fast one
// does, and past the walk budget it throws Beyond_budget without walking.
#pragma once

#include <cstdint>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

// How many compartments the walk over these pixels appends (0 for none), found without
// walking; throws std::range_error above 2^31 - 1.
int32_t walk_length(const Coordinates& x, const Coordinates& y, double size);

// The longest walk the class takes; a longer one throws Beyond_budget before it starts.
// Unlimited until set: each compartment scans every remaining pixel, so the fuzz targets
// set a budget that keeps every input quick.
void limit_walks(int32_t compartments);
struct Beyond_budget {};

class Vertical_compartments {
 public:
  Vertical_compartments(Coordinates x, Coordinates y, double size);

  Groups x_groups_func() const { return x_groups; }
  Groups y_groups_func() const { return y_groups; }

 private:
  Coordinates x;
  Coordinates y;
  Groups x_groups;
  Groups y_groups;
  double size;
};

}  // namespace plotsift::reference
