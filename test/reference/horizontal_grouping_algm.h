// Literal horizontal grouping, kept as the oracle of the fast one: lists by value,
// copies on every hand-over, removal from the middle of the run list, a rescan from
// run 1 after every change of reference. Quadratic in the number of runs.
//
// In: x and y pixel coordinates of equal length (y grows downward), the size
// parameter. Runs are stretches of consecutive pixels in one row, each one size to
// the right of the last; groups join runs whose rows are less than 1.5 x size apart
// and whose x extents overlap or lie at most size apart. Out: parallel x and y group
// lists; a group holds its first run, then the runs taken in, in the order taken,
// each run in input order. Empty input gives no groups.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

// Whether the extents of a and b, rounded to 32-bit floats, overlap or lie at most
// gap apart. NaN anywhere in the decision gives false.
bool check_groups(Coordinates a, Coordinates b, double gap);

class Horizontal_grouping_algm {
 public:
  Horizontal_grouping_algm(Coordinates x, Coordinates y, double size);

  std::vector<Group_of_arrays> x_groups_func() const;
  std::vector<Group_of_arrays> y_groups_func() const;

 private:
  void horizontal_groups();
  void first_group();

  Coordinates x;
  Coordinates y;
  Coordinates x_current;
  Coordinates y_current;
  std::vector<Group_of_arrays> x_runs;
  std::vector<Group_of_arrays> y_runs;
  std::vector<Group_of_arrays> x_groups;
  std::vector<Group_of_arrays> y_groups;
  double size;
  double tolerance;
  int32_t run_count;
};

}  // namespace plotsift::reference
