// A grid of square cells over the finite pixels of a cloud, for the cluster passes:
// `take` removes from the grid and returns every pixel strictly nearer to a seed than
// the radius, by the exact test radius > distance(seed, pixel), in no particular order.
// Cells have side >= radius (coarser when a radius-sized grid would hold more than
// about two cells per pixel), so a query reads a few cells. Each cell keeps its
// pixels' coordinates next to their indexes. Building costs two passes over the pixels
// and 28 bytes per pixel plus 8 per cell.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Cluster_grid {
 public:
  // Whether cell rounding is safe: a finite radius not too small against the largest
  // finite coordinate, and coordinates small enough that squared distances neither
  // overflow nor, at the radius scale, underflow.
  static bool usable(const Coordinates& x, const Coordinates& y, double radius);

  Cluster_grid(const Coordinates& x, const Coordinates& y, double radius);

  void take(double seed_x, double seed_y, std::vector<int32_t>& members);

 private:
  struct Entry {
    double x, y;
    int32_t point;
  };

  int32_t column_of(double value) const;
  int32_t row_of(double value) const;
  void take_from_cell(int32_t cell, double seed_x, double seed_y, std::vector<int32_t>& members);

  double radius;
  double reach;
  double min_x = 0;
  double min_y = 0;
  double per_side = 0;
  int32_t columns = 1;
  int32_t rows = 1;
  std::vector<int32_t> cell_begin;
  std::vector<int32_t> cell_end;
  std::vector<Entry> entries;
};

}  // namespace plotsift
