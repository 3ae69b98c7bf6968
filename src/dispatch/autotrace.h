// Turns one mode name into one extraction: the name is compared, whole and
// case-sensitive, with the thirteen rows of the mode table in row order, and the
// extractor of the first equal row does all the work. An unknown name gives two
// empty lists. The results are the extractor's x and y lists, of equal length.
#pragma once

#include <string>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Autotrace {
 public:
  Autotrace(Coordinates x, Coordinates y, double size, std::string mode, double fraction);

  const Coordinates& x_autotrace_func() const { return x_autotrace; }
  const Coordinates& y_autotrace_func() const { return y_autotrace; }

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_autotrace;
  Coordinates y_autotrace;
  double size;
  std::string mode;
};

}  // namespace plotsift
