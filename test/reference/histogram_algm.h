// Literal histogram extraction, kept as the oracle for the fast class: the tops of the
// literal compartments, the relative changes as a list, and every run copied whole.
#pragma once

#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Histogram_algm {
 public:
  Histogram_algm(Coordinates x, Coordinates y, double size);

  Coordinates x_hist_func() const { return x_hist; }
  Coordinates y_hist_func() const { return y_hist; }

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_hist;
  Coordinates y_hist;
};

}  // namespace plotsift::reference
