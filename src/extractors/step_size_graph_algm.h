// Turns the pixels of one step graph (horizontal steps joined by vertical risers) into the
// corner points of its line. The pixels are cut into vertical compartments of width
// `size` (y grows downward). A compartment holding fewer pixels than the count threshold
// is flat and stands for its centre (mean x, mean y; NaN for an empty one), the others
// are risers. Neighbouring centres form one step until the height jumps by more than 0.5
// percent of the total variation, the sum of |y difference| over neighbouring centres (a
// total of 0 or NaN, as any empty compartment gives, never separates).
// Out, from left to right: the opening corner (the first centre, or, when the leftmost
// riser's first pixel is not right of it, halfway to that pixel at the riser's far end),
// two corners halfway between every two steps at the heights of both, the end of the last
// step, and, when the rightmost riser's first pixel is not left of that end, two corners
// halfway to its mean x instead. With no riser the graph opens and closes with its steps;
// no flat compartment gives two empty lists.
// Cost: that of the compartments (one sort of the pixels) and one pass over the non-empty
// ones; empty compartments are counted, never visited.
#pragma once

#include <cstdint>

#include "kernel/vector_helpers.h"

namespace plotsift {

// ceil(mean count x 1.2f) as a 32-bit count; NaN or a mean beyond range gives the most
// negative count, so that every compartment is a riser.
int32_t count_threshold(double mean_count);

class Step_size_graph_algm {
 public:
  Step_size_graph_algm(const Coordinates& x, const Coordinates& y, double size);

  const Coordinates& x_step_func() const { return x_step; }
  const Coordinates& y_step_func() const { return y_step; }

 private:
  Coordinates x_step;
  Coordinates y_step;
};

}  // namespace plotsift
