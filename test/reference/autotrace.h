// The literal dispatcher, kept as the oracle of the mode table: the mode name is compared
// with the thirteen names in turn, and the first equal one runs its literal extractor and
// reads its pair; an unknown name gives two empty lists. Lists by value, accessors by
// copy; never shipped.
#pragma once

#include <string>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift::reference {

// The thirteen mode names in the order of comparison.
const std::vector<std::string>& mode_names();

class Autotrace {
 public:
  Autotrace(Coordinates x, Coordinates y, double size, std::string mode, double fraction);

  Coordinates x_autotrace_func() const { return x_autotrace; }
  Coordinates y_autotrace_func() const { return y_autotrace; }

 private:
  Coordinates x_autotrace;
  Coordinates y_autotrace;
};

}  // namespace plotsift::reference
