// The pixels of one fission grouping bucketed in square cells whose side is the box
// side, and the growth of one group through them. (Not the Cluster_grid of the cluster
// passes, whose cells are a quarter of the cluster radius wide.) The cell of a coordinate is
// monotone in the coordinate (clamped at +-2^30 cells, infinities beyond every finite
// cell), so the cells between those of a box's bounds hold every pixel that can pass
// the box's exact test. The grid is used only when every pixel's box reaches no
// further than the neighbouring cells: a query then reads at most the 3 x 3 cells
// around the pixel's own, through a table of neighbours built once, with no hashing
// per query. Each cell keeps its free pixels, with their coordinates for locality, in
// input order, and drops found ones as it is scanned; a query's finds, at most nine runs
// in input order, are merged back into input order in time linear in the finds.
// Building: a multiplication per coordinate and bound, one lookup per new cell along
// a row and four per cell for the neighbours (a dense table for compact charts, a
// hash otherwise), a counting sort. About 25 to 100 bytes per pixel, the most for
// sparse or very wide charts; 24 of them hold the largest group while it grows.
// `usable` is false for a side that is not positive and finite, for boxes that reach
// past the neighbouring cells (overflow near the largest doubles, a side too small for
// the coordinates), and when many coordinates are clamped into the edge cells; the
// caller then takes Sorted_pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "grouping/input_order_merge.h"
#include "grouping/query_box.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Box_grid {
 public:
  Box_grid(const Coordinates& x, const Coordinates& y, double side);

  bool usable() const { return is_usable; }

  // False if the seed is taken already. Otherwise takes the seed and every free pixel
  // connected to it and lists their coordinates in group order: the seed, then for
  // each member in the order it joined, its box's new pixels in input order.
  bool take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y);

 private:
  struct Member {
    double x;
    double y;
    int32_t pixel;
    int32_t cell;
  };
  // A cell at (x, y) in cell units holds its free pixels in members[begin .. end);
  // around[3 (dy + 1) + (dx + 1)] is the cell at offset (dx, dy), or -1 where no pixel lies.
  struct Cell {
    int32_t begin;
    int32_t end;
    int32_t x;
    int32_t y;
    int32_t around[9];
  };

  int64_t cell_of(double value) const;
  bool reaches_neighbours_only(double value, int64_t cell) const;
  bool bucket(std::vector<uint64_t>& keys);
  void choose_lookup(std::size_t pixels);
  int32_t find_cell(uint64_t key) const;
  int32_t add_cell(uint64_t key);
  void grow_slots();
  void build(const std::vector<uint64_t>& keys);
  void link_neighbours();
  void take_neighbours(Member from);
  void scan_cell(int32_t cell, const Query_box& box);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  const double cells_per_unit;
  bool is_usable = false;
  std::vector<char> taken;
  std::vector<int32_t> pixel_cell;
  // Cell keys to cells, used while building: a dense table over the box of all cells
  // when that box is small (charts of touching pixels), open addressing otherwise.
  int64_t low_x = 0;
  int64_t low_y = 0;
  int64_t high_x = 0;
  int64_t high_y = 0;
  std::vector<int32_t> dense;
  struct Slot {
    uint64_t key;
    int32_t cell;
  };
  std::vector<Slot> slots;
  uint64_t slot_mask = 0;
  int slot_shift = 0;
  std::vector<uint64_t> cell_keys;
  std::vector<Cell> cells;
  std::vector<Member> members;
  // The group being grown, in group order.
  std::vector<Member> growing;
  Input_order_merge<Member> merge_finds;
};

}  // namespace plotsift
