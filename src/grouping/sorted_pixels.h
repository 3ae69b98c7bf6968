// The pixels of one fission grouping in one array sorted by x, then y, then input
// position, and the growth of one group through it, for the inputs a cell grid cannot
// separate: a side of zero (only equal pixels join), a negative, NaN or infinite side,
// coordinates so large against the side that cells overflow. A box query finds its x
// range and, inside every run of equal x, its y range by binary search, and walks only
// free entries through path-halving skip links, so found pixels cost nothing later.
// Building: one std::sort of the pixels without NaN; about 30 bytes per pixel. A query
// costs O(log n) per run of equal x in its range that still holds a free pixel, plus
// the pixels it takes, merged into input order from their runs of equal coordinates
// (O(f log r) for f finds at r distinct points, at most a sort of the finds).
#pragma once

#include <cstdint>
#include <vector>

#include "grouping/input_order_merge.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Sorted_pixels {
 public:
  Sorted_pixels(const Coordinates& x, const Coordinates& y, double side);

  // False if the seed is taken already. Otherwise takes the seed and every free pixel
  // connected to it and lists their coordinates in group order: the seed, then for
  // each member in the order it joined, its box's new pixels in input order.
  bool take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y);

 private:
  int32_t next_free(int32_t entry);
  int32_t end_of_run(int32_t run, int32_t range_end) const;
  void take_neighbours(int32_t pixel);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  std::vector<char> taken;
  // Entry e: pixel order[e] at (sorted_x[e], sorted_y[e]).
  std::vector<int32_t> order;
  Coordinates sorted_x;
  Coordinates sorted_y;
  // skip[e] == e while entry e may be free (a taken seed is unlinked when a scan meets
  // it); otherwise a later entry to look at.
  std::vector<int32_t> skip;
  // Pixels without NaN not yet taken.
  int32_t free_entries = 0;
  // The pixels of the group being grown, in group order.
  std::vector<int32_t> growing;
  Input_order_merge<int32_t> merge_finds;
};

}  // namespace plotsift
