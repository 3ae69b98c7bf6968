// Literal step-size graph extraction, kept as the oracle for the fast class: a count per
// literal compartment, the centres, risers and steps as copied lists and groups, and
// the corners appended and removed one by one, as the reference algorithm does.
#pragma once

#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Step_size_graph_algm {
 public:
  Step_size_graph_algm(Coordinates x, Coordinates y, double size);

  Coordinates x_step_func() const { return x_step; }
  Coordinates y_step_func() const { return y_step; }

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_step;
  Coordinates y_step;
};

}  // namespace plotsift::reference
