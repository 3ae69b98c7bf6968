// The pixels of one fission grouping on their lattice, and the growth of one group
// through it, for charts whose coordinates all lie on one grid of whole pixels, halves,
// quarters, eighths or sixteenths (NaN aside) in a compact box. The lattice counts in
// steps of the coarsest such grid; its coordinates and the box's side are the pixels'
// scaled by a power of two, which every bound rounds alike. A query reads the lattice
// points from ceil(x0 - half) to floor(x0 + half) and likewise in y, bounds computed
// exactly as the box computes them, so for whole lattice coordinates the points read
// are exactly those that pass the inclusive box test.
// The lattice is stored in blocks of 8 x 8 points, only where pixels lie, found through
// a dense table over the box of all blocks; a block keeps one bit per point that holds
// pixels and one per point that still holds free ones, and each occupied point its
// earliest pixel (ranked among the block's points by a bit count), the others chained
// after it in input order. A point is taken whole: the first query that reaches it
// takes all its pixels, so a query is a few mask operations per block and touches
// found pixels only; its finds, one run in input order per point, are
// merged back into input order in time linear in the finds. For boxes wider than two
// blocks, one bit per block tells whether it still holds free points, so a query over
// a filled area reads a word per block row and only the blocks it takes from.
// Building: four passes over the pixels, no sort. About 20 bytes per pixel for compact
// charts, up to about 60 for sparse ones; 12 of them hold the largest group as it grows.
// `usable` is false for a side that is not positive and finite or above 126 lattice
// steps (a box wider than 127 points), for a coordinate on no grid of 1/16 pixel or
// coarser within +-2^30 lattice steps, for a side so small that its half may be
// subnormal on a grid finer than whole pixels, and when the table of blocks would take
// more than 16 bytes per pixel (scattered pixels); the caller then takes the cell grid.
#pragma once

#include <cstdint>
#include <vector>

#include "grouping/input_order_merge.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

class Pixel_lattice {
 public:
  Pixel_lattice(const Coordinates& x, const Coordinates& y, double side);

  bool usable() const { return is_usable; }

  // False if the seed is taken already. Otherwise takes the seed and every free pixel
  // connected to it and lists their coordinates in group order: the seed, then for
  // each member in the order it joined, its box's new pixels in input order.
  bool take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y);

 private:
  // A member of the growing group: its lattice point, relative to the lattice box.
  struct Member {
    int32_t lattice_x;
    int32_t lattice_y;
    int32_t pixel;
  };
  // Point (c, r) of a block is bit 8 r + c of its masks; its earliest pixel is
  // heads[first + the number of occupied points before it].
  struct Block {
    uint64_t occupied;
    uint64_t free;
    int32_t first;
  };

  bool on_lattice();
  bool lay_out_blocks();
  void mark_free_blocks(int64_t blocks_down);
  int64_t lattice_of(double value) const { return static_cast<int64_t>(value * grid_scale); }
  double coordinate_of(int64_t lattice) const { return static_cast<double>(lattice) / grid_scale; }
  void chain_pixels();
  int32_t block_at(int64_t lattice_x, int64_t lattice_y) const;
  int32_t& head_of(const Block& block, int bit);
  void take_points(const Block& block, uint64_t points, int64_t block_x, int64_t block_y);
  void take_from_block(Block& block, uint64_t points, int64_t block_x, int64_t block_y);
  void take_in_rows(int32_t block_index, int64_t block_x, int64_t block_y, uint64_t rows,
                    int64_t from_x, int64_t to_x);
  void take_neighbours(Member from);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  bool is_usable = false;
  // The lattice step is 2^-grid_shift pixels; grid_scale = 2^grid_shift; the box's side
  // in lattice steps.
  int grid_shift = 0;
  double grid_scale = 1.0;
  double lattice_side = 0.0;
  // Without duplicates no chain is walked; without -0 the coordinates are rebuilt
  // from the lattice instead of being read back from the input.
  bool has_duplicates = false;
  bool has_negative_zero = false;
  // The box of all lattice points.
  int64_t low_x = 0;
  int64_t low_y = 0;
  int64_t high_x = -1;
  int64_t high_y = -1;
  int64_t blocks_across = 0;
  // Block (bx, by), counted from the box's corner, is blocks[block_of[by * blocks_across
  // + bx]], blocks[0] (a block without pixels) where no pixel lies.
  std::vector<int32_t> block_of;
  std::vector<Block> blocks;
  // Bit (bx mod 64) of word by * words_across + bx / 64: block (bx, by) has free points.
  bool reads_free_blocks = false;
  int64_t words_across = 0;
  std::vector<uint64_t> free_blocks;
  // The earliest pixel at each occupied point; with duplicates, next_at[p] the next
  // pixel at p's point, or -1.
  std::vector<int32_t> heads;
  std::vector<int32_t> next_at;
  // Read in input order by the seeds, which a walk through the blocks would scatter.
  std::vector<char> taken;
  // The group being grown, in group order.
  std::vector<Member> growing;
  Input_order_merge<Member> merge_finds;
};

}  // namespace plotsift
