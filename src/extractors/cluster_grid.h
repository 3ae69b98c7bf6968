// A grid of square cells over the finite pixels of a cloud, for the cluster passes:
// `gather` returns every pixel not yet taken that lies strictly nearer to a seed than
// the radius, by the exact test radius > distance(seed, pixel), in no particular order.
// Cells have side >= radius (coarser when a radius-sized grid would hold more than
// about two cells per pixel), so a query reads a few cells; taken pixels are dropped
// from a cell when it is read. Building costs two passes over the pixels and one int
// per pixel plus two per cell.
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

  void gather(double seed_x, double seed_y, const std::vector<char>& taken,
              std::vector<int32_t>& members);

 private:
  int32_t column_of(double value) const;
  int32_t row_of(double value) const;
  void gather_cell(int32_t cell, double seed_x, double seed_y, const std::vector<char>& taken,
                   std::vector<int32_t>& members);

  const Coordinates& x;
  const Coordinates& y;
  double radius;
  double reach;
  double min_x = 0;
  double min_y = 0;
  double side = 0;
  int32_t columns = 1;
  int32_t rows = 1;
  std::vector<int32_t> cell_begin;
  std::vector<int32_t> cell_end;
  std::vector<int32_t> entries;
};

}  // namespace plotsift
