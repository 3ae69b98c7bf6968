// Groups pixels by joining touching row runs.
//
// In: x and y pixel coordinates (y grows downward), normally in row-major scan
// order, and the size parameter. A run is a stretch of consecutive pixels in one row,
// each exactly one size to the right of the last (tested as y[i] == y[i+1], then
// x[i+1] - size == x[i]). Starting from the earliest run not yet taken, a group takes
// in every run whose row lies less than 1.5 x size from the reference run's row and
// whose x extent, rounded to 32-bit floats, overlaps or comes within size of the
// reference's; the reference then moves down through the taken runs, oldest first,
// whenever a run lies more than 1.5 x size below it.
//
// Out: parallel x and y group lists. A group holds its first run, then the runs taken
// in, in the order taken, each run in input order. Empty input gives no groups; if the
// lists differ in length, points past the shorter one are ignored.
//
// Cost: O(n + r log r) for r runs. On a row-major scan each query reads only the few
// rows around the reference, by binary search within a row; otherwise an index over
// the remaining runs skips every stretch of runs that can neither join the reference
// nor end its scan. About 40 bytes per run besides the result.
#pragma once

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

// Whether the extents of a and b, rounded to 32-bit floats, overlap or lie at most gap
// apart. NaN anywhere in the decision gives false, and so does an empty list.
bool check_groups(const Coordinates& a, const Coordinates& b, double gap);

class Horizontal_grouping_algm {
 public:
  Horizontal_grouping_algm(const Coordinates& x, const Coordinates& y, double size);

  const Groups& x_groups_func() const { return x_groups; }
  const Groups& y_groups_func() const { return y_groups; }

 private:
  Groups x_groups;
  Groups y_groups;
};

}  // namespace plotsift
