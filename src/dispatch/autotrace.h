// Turns one mode name into one extraction: the row of the mode table whose name equals
// the mode (whole and case-sensitive, first in table order) runs its extractor, which
// does all the work. An unknown name gives two empty lists. The results are the
// extractor's x and y lists, of equal length.
#pragma once

#include <string>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Autotrace {
 public:
  // Takes the pixel lists over and keeps none of them: they are freed when the call
  // that constructs ends, before the caller turns the results into its own.
  Autotrace(Coordinates x, Coordinates y, double size, const std::string& mode, double fraction);

  const Coordinates& x_autotrace_func() const { return x_autotrace; }
  const Coordinates& y_autotrace_func() const { return y_autotrace; }

 private:
  Coordinates x_autotrace;
  Coordinates y_autotrace;
};

}  // namespace plotsift
