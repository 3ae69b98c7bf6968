// The still-free pixels of one fission grouping, bucketed in square cells whose side is
// the box side. The cell of a coordinate is monotone in the coordinate (clamped at
// +-2^30 cells, infinities beyond every finite cell), so the cells between those of a
// box's bounds hold every pixel that can pass the box's exact test. The grid is used
// only when every pixel's box reaches no further than the neighbouring cells: a query
// then reads at most the 3 x 3 cells around the pixel's own, through a table of
// neighbours built once, with no hashing per query. Each cell keeps its pixels in input
// order and drops taken ones whenever it is scanned.
// Building: one division and floor per coordinate and bound, one hash probe per new
// cell along a row, a counting sort; about 30 bytes per pixel for charts of touching
// pixels, at most about 110 for scattered ones. `usable` is false for a side that is
// not positive and finite, for boxes that reach past the neighbouring cells (overflow
// near the largest doubles, a side too small for the coordinates), and when many
// coordinates are clamped into the edge cells; the caller then takes Sorted_pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "grouping/box_bubble.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Cell_grid {
 public:
  Cell_grid(const Coordinates& x, const Coordinates& y, double side);

  bool usable() const { return is_usable; }

  // Appends every free pixel inside the box of `pixel` to found (grouped by cell, not
  // sorted) and marks it taken.
  void take_neighbours(int32_t pixel, std::vector<char>& taken, std::vector<int32_t>& found);

 private:
  int64_t cell_of(double value) const;
  bool reaches_neighbours_only(double value, int64_t cell) const;
  bool bucket(std::vector<uint64_t>& keys) const;
  int32_t find_cell(uint64_t key) const;
  int32_t add_cell(uint64_t key);
  void grow_slots();
  void build(const std::vector<uint64_t>& keys);
  void link_neighbours();
  void scan_cell(int32_t cell, const Box_bubble& box, std::vector<char>& taken,
                 std::vector<int32_t>& found);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  bool is_usable = false;
  // Open addressing over cell keys; slot_cells[s] is the cell of slot_keys[s], or -1.
  std::vector<uint64_t> slot_keys;
  std::vector<int32_t> slot_cells;
  uint64_t slot_mask = 0;
  int slot_shift = 0;
  // Cell c: its key, its pixels members[cell_begin[c] .. cell_end[c]) in input order,
  // and the cells around it, neighbours[9 c + 3 (dy + 1) + (dx + 1)] (-1 for none).
  std::vector<uint64_t> cell_keys;
  std::vector<int32_t> cell_begin;
  std::vector<int32_t> cell_end;
  std::vector<int32_t> neighbours;
  std::vector<int32_t> members;
  std::vector<int32_t> pixel_cell;
};

}  // namespace plotsift
