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
// Cost, for r runs: O(n + r log r) on a row-major scan with at most 8 rows within 1.5 x
// size of a row (whole-pixel rows): each query reads only those rows, by binary search
// within a row. Otherwise an index over the remaining runs skips every stretch of runs
// that can neither join the reference nor end its scan, at O(log r) a stretch: with W
// rows within the tolerance (fractional rows) a query meets about two stretches a row,
// O(n + r W log r) in all (W = 120 on a quarter-pixel grid at size 10: 3 ms at 1e4
// pixels, 0.4 s at 6.4e5). Out of row order (shuffled pixels) the first run below comes
// from the index in O(log r), whose largest row is exact in any order, and the first
// join before it from a k-d tree of the runs by where they lie: O(log r + k) for k
// remaining runs near enough to join, O(r k) in all and O(r^2) at worst (8 ms at 1e4
// pixels, 1.5 s at 6.4e5). A bound of n log n would take a range structure over the row
// and both extent ends with deletions, searched in input order; the literal scan is
// O(r^2) on every input. About 40 bytes per run besides the result, 25 more out of row
// order.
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
