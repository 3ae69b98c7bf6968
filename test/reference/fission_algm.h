// Literal fission grouping: passes of box queries on fresh copies of the remaining
// lists, frontier points put at the front of the remainder, waves until one finds
// nothing. Quadratic in the pixel count; the oracle of the fast grouping, never shipped.
#pragma once

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Fission_algm {
 public:
  Fission_algm(Coordinates x_in, Coordinates y_in, double size_in);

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
