// Literal vertical compartments, kept as the oracle for the fast class: every
// compartment scans all pixels not yet taken and keeps the rest in two new lists;
// empty compartments are appended as empty groups.
#pragma once

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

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
