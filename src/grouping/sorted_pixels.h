// The still-free pixels of one fission grouping in one array sorted by x, then y, then
// input position, for the inputs a cell grid cannot separate: a side of zero (only
// equal pixels join), a negative, NaN or infinite side, coordinates so large against
// the side that cells overflow. A box query finds its x range and, inside every run of
// equal x, its y range by binary search, and walks only free entries through
// path-halving skip links, so taken pixels cost nothing after their removal.
// Building: one std::sort of the pixels without NaN; 24 bytes per pixel. A query costs
// O(log n) per run of equal x in its range that still holds a free pixel, plus the
// pixels it takes.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Sorted_pixels {
 public:
  Sorted_pixels(const Coordinates& x, const Coordinates& y, double side);

  // Appends every free pixel inside the box of `pixel` to found (in x, y order, not
  // input order) and marks it taken.
  void take_neighbours(int32_t pixel, std::vector<char>& taken, std::vector<int32_t>& found);

 private:
  int32_t next_free(int32_t entry);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  // Entry e: pixel order[e] at (sorted_x[e], sorted_y[e]).
  std::vector<int32_t> order;
  Coordinates sorted_x;
  Coordinates sorted_y;
  // skip[e] == e while entry e may be free; otherwise a later entry to look at.
  std::vector<int32_t> skip;
};

}  // namespace plotsift
