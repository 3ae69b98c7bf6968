// The bounds of side-by-side compartments, accumulated by repeated 64-bit addition
// (right = left + size) exactly as a one-by-one walk would, but skipping a long stretch
// binade by binade: inside one binade every addition adds `size` rounded to the binade's
// spacing, so a run of additions is one multiplication. Cost: a few operations per
// binade crossed, never one per bound.
#pragma once

#include <cstdint>

namespace plotsift {

struct Bound_skip {
  double bound;
  int64_t steps;
};

// Repeats bound = bound + size, at most `limit` times, while each new bound is greater
// than the one before and below `ceiling` (or equal to it when `inclusive`); returns the
// last bound reached and the number of additions made. A bound that stops growing, a NaN
// and a ceiling already reached all end the walk at once.
Bound_skip skip_bounds(double bound, double size, double ceiling, bool inclusive, int64_t limit);

// The number of compartments that the walk left = x_min, right = left + size appends
// before it stops: at the first compartment whose right bound reaches x_max (when every
// pixel is takeable, the last one is then taken) or passes it, or does not advance (a
// size of zero or less, NaN, or one lost in the rounding of left + size).
// Throws std::range_error, naming the extent and the size, above 2^31 - 1 compartments.
int32_t compartment_total(double x_min, double x_max, double size, bool every_pixel_takeable);

}  // namespace plotsift
