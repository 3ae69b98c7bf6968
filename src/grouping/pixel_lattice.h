// The pixels of one fission grouping on their whole-pixel lattice, and the growth of
// one group through it, for charts whose coordinates are all integers (NaN aside) in a
// compact box: a query reads the lattice points from ceil(x0 - half) to floor(x0 + half)
// and likewise in y, bounds computed exactly as the box computes them, so for whole
// coordinates the points read are exactly those that pass the inclusive box test.
// The lattice is stored in blocks of 8 x 8 points, only where pixels lie, found through
// a dense table over the box of all blocks; each point holds its first free pixel, and
// pixels sharing a point are chained in input order. A point is taken whole: the first
// query that reaches it takes all its pixels.
// Building: three passes over the pixels, no sort. About 15 to 55 bytes per pixel.
// A query costs one read per lattice point of its box, at most 7 x 7.
// `usable` is false for a side that is not positive and finite or above 6 (a box wider
// than 7 points), for a coordinate that is not a whole number within +-2^30, and when
// the table and the blocks would take more than 48 bytes per pixel (scattered pixels);
// the caller then takes the cell grid.
#pragma once

#include <cstdint>
#include <vector>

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

  bool on_lattice();
  bool lay_out_blocks();
  void chain_pixels();
  int32_t& point_of(int64_t lattice_x, int64_t lattice_y);
  void take_point(int32_t& head, int64_t lattice_x, int64_t lattice_y);
  void take_neighbours(Member from);
  void put_finds_in_input_order(std::size_t first_found);

  const Coordinates& x;
  const Coordinates& y;
  const double side;
  bool is_usable = false;
  // Without duplicates no chain is walked; without -0 the coordinates are rebuilt
  // from the lattice instead of being read back from the input.
  bool has_duplicates = false;
  bool has_negative_zero = false;
  // The box of all lattice points and of all blocks holding pixels.
  int64_t low_x = 0;
  int64_t low_y = 0;
  int64_t high_x = -1;
  int64_t high_y = -1;
  int64_t blocks_across = 0;
  // Block (bx, by), counted from the box's corner, is block_of[by * blocks_across + bx],
  // -1 where no pixel lies; its 64 points are heads[64 block ..], row by row.
  std::vector<int32_t> block_of;
  // The first free pixel at each point, -1 for none; next_at[p] the next pixel at p's point.
  std::vector<int32_t> heads;
  std::vector<int32_t> next_at;
  // The group being grown, in group order.
  std::vector<Member> growing;
};

}  // namespace plotsift
