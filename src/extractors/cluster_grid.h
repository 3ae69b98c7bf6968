// A grid of square cells over the finite pixels of a cloud, for the cluster passes (not
// the Box_grid of the fission grouping, whose cells are one box side wide):
// `take` removes from the grid every pixel strictly nearer to a seed than the radius, by
// the exact test radius > distance(seed, pixel), and labels it with the pass. Cells have a
// quarter of the radius as side (coarser when that would make more cells than pixels), so
// a query reads about a hundred cells: those whose pixel box lies wholly inside the radius
// (with a margin far above the rounding of any distance) are taken whole, those wholly
// outside are skipped, and only the cells on the rim are tested pixel by pixel.
// Cells hold pixel indexes in input order; the coordinates are read from the lists.
// Building costs two passes over the pixels, 8 bytes per pixel and 40 per cell.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Cluster_grid {
 public:
  // The bounds of the pixels whose two coordinates are finite; `any` is false for none.
  struct Extent {
    double min_x, max_x, min_y, max_y;
    bool any;
  };
  static Extent finite_extent(const Coordinates& x, const Coordinates& y);

  // Whether cell rounding is safe: a finite radius not too small against the largest
  // finite coordinate, and coordinates small enough that squared distances neither
  // overflow nor, at the radius scale, underflow.
  static bool usable(const Extent& extent, double radius);

  // Keeps references to x and y, which must outlive the grid.
  Cluster_grid(const Coordinates& x, const Coordinates& y, double radius, const Extent& extent);

  // Sets labels[pixel] = label for every pixel taken; returns how many were taken.
  int32_t take(double seed_x, double seed_y, int32_t label, std::vector<int32_t>& labels);

 private:
  // The extent of the pixels that a cell held when the grid was built.
  struct Box {
    double low_x, high_x, low_y, high_y;
  };
  // Where a cell's pixel box lies against the circle of one query.
  enum class Overlap { outside, inside, across };

  int32_t column_of(double value) const;
  int32_t row_of(double value) const;
  Overlap overlap_of(const Box& box, double seed_x, double seed_y) const;
  int32_t take_from_cell(int32_t cell, double seed_x, double seed_y, int32_t label,
                         std::vector<int32_t>& labels);

  const Coordinates& x;
  const Coordinates& y;
  double radius;
  double radius_squared;
  // How far a query reaches from the seed: the radius and a rounding margin.
  double reach;
  double min_x = 0;
  double min_y = 0;
  double per_side = 0;
  int32_t columns = 1;
  int32_t rows = 1;
  std::vector<int32_t> cell_begin;
  std::vector<int32_t> cell_end;
  std::vector<Box> boxes;
  std::vector<int32_t> points;
};

}  // namespace plotsift
