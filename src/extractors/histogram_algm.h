// Turns the pixels of one histogram series into one point per bar. The pixels are cut into
// vertical compartments of width `size` (y grows downward); the top of a non-empty
// compartment is its first pixel of smallest y in input order. Neighbouring tops belong
// to one bar until the height jumps by more than 0.5 percent of the total variation, the
// sum of |y difference| over neighbouring tops (a total of 0 or NaN never separates).
// Out, one entry per bar from left to right: the middle of the x range of its tops and
// the mean y of its tops. No top at all gives two empty lists.
// Cost: that of the compartments (one sort of the pixels) and one pass over the tops.
#pragma once

#include <cstdint>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Histogram_algm {
 public:
  Histogram_algm(const Coordinates& x, const Coordinates& y, double size);

  const Coordinates& x_hist_func() const { return x_hist; }
  const Coordinates& y_hist_func() const { return y_hist; }

 private:
  void close_bar(const Coordinates& top_x, const Coordinates& top_y, int32_t first, int32_t end);

  Coordinates x_hist;
  Coordinates y_hist;
};

}  // namespace plotsift
