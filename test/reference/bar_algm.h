// Literal bars: the literal grouping chosen by the method string, then per group the
// mean x and smallest y (vertical bar) and the largest x and mean y (horizontal bar).
// Lists by value, accessors by copy; the oracle of the bar tests, never shipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Bar_algm {
 public:
  Bar_algm(Coordinates x_in, Coordinates y_in, double size_in, std::string method);

  Coordinates x_vertical_bar() const { return x_vertical; }
  Coordinates y_vertical_bar() const { return y_vertical; }
  Coordinates x_horizontal_bar() const { return x_horizontal; }
  Coordinates y_horizontal_bar() const { return y_horizontal; }

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_vertical;
  Coordinates y_vertical;
  Coordinates x_horizontal;
  Coordinates y_horizontal;
  std::vector<Group_of_arrays> x_groups;
  std::vector<Group_of_arrays> y_groups;
  double size;
  int32_t group_count = 0;
};

}  // namespace plotsift::reference
