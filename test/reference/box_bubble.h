// Literal box bubble: the seed (x[0], y[0]) and every later point inside the square of
// side `size` centred on it form the group, the others the remainder, both in input
// order. Lists by value, accessors by copy, one pass of check_point_in_box: the oracle
// for the fission tests, never shipped. Empty input leaves all four lists empty.
#pragma once

#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Box_bubble {
 public:
  Box_bubble(Coordinates x_in, Coordinates y_in, double size_in);

  Coordinates x_group_func() const { return x_group; }
  Coordinates y_group_func() const { return y_group; }
  Coordinates x_remain_func() const { return x_remain; }
  Coordinates y_remain_func() const { return y_remain; }

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_group;
  Coordinates y_group;
  Coordinates x_remain;
  Coordinates y_remain;
  double size;
};

}  // namespace plotsift::reference
