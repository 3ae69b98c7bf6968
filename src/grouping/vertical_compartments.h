// Cuts the pixels of one series into vertical compartments of width `size`, side by side
// from the leftmost pixel: compartment k covers x from left_k to right_k, both included,
// where left_0 is the smallest x and right_k = left_k + size by repeated 64-bit addition
// (left_k+1 = right_k); a pixel on a shared bound belongs to the lower compartment. Every
// compartment spans the y extent of the whole input, so a pixel whose y is NaN (or every
// pixel, when the first y is NaN) is never taken. The walk ends at the compartment that
// takes the last pixel, passes the largest x, or does not advance (size zero or less, NaN,
// or lost in the rounding of left + size); no pixels, or a NaN first x, give none at all.
// Lists of unequal length are read up to the shorter one.
// Out: the number of compartments, empty ones included, and the non-empty compartments
// from left to right, each with its index and its pixels in input order.
// Cost: when the smallest x and the size are whole multiples of one power of two and
// every bound stays below 2^53 of it (whole pixels with a whole or dyadic size), each
// addition is exact, so a pixel's compartment is computed from its x, checked against
// the exact bounds and counted into place: linear time, about 20 bytes per pixel and 4
// per compartment. Otherwise one sort of the pixels by x and one walk over the bounds
// that skips empty stretches at once: about 36 bytes per pixel and 8 per non-empty
// compartment.
// Throws std::range_error when more than 2^31 - 1 compartments would be needed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

// One non-empty compartment: its index among all compartments and its pixels.
struct Compartment {
  int32_t position;
  int32_t count;
  const double* x;
  const double* y;
};

class Vertical_compartments {
 public:
  Vertical_compartments(const Coordinates& x, const Coordinates& y, double size);

  int32_t compartment_count() const { return total; }
  int32_t filled_count() const { return static_cast<int32_t>(positions.size()); }
  int32_t taken_count() const { return starts.back(); }
  Compartment filled(int32_t j) const {
    return {positions[j], starts[j + 1] - starts[j], x_taken.get() + starts[j],
            y_taken.get() + starts[j]};
  }

 private:
  struct Keyed_pixel {
    double x;
    int32_t index;
  };
  struct Extents {
    double x_min, x_max, y_min, y_max;
  };

  static Extents extents_of(const double* x, const double* y, int32_t n);
  void count_exactly(const Coordinates& x, const Coordinates& y, const Extents& extents,
                     double size, int32_t bounds);
  void sort_and_walk(const Coordinates& x, const Coordinates& y, const Extents& extents,
                     double size);
  void walk(const std::vector<Keyed_pixel>& sorted, double x_min, double size,
            std::vector<int32_t>& filled_of_pixel);
  void gather(const Coordinates& x, const Coordinates& y,
              const std::vector<int32_t>& filled_of_pixel);

  int32_t total = 0;
  // Non-empty compartment j: index positions[j], pixels starts[j] .. starts[j + 1] - 1.
  std::vector<int32_t> positions;
  std::vector<int32_t> starts{0};
  // Every element is written before it is read, so the buffers are left uninitialised.
  std::unique_ptr<double[]> x_taken;
  std::unique_ptr<double[]> y_taken;
};

}  // namespace plotsift
