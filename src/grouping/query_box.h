// The box of one fission query, which takes the free points it contains: a square of side
// `size` centred on the seed (x0, y0), bounds x0 - half .. x0 + half and y0 - half ..
// y0 + half with half = 0.5 x size, all in 64-bit arithmetic. `contains` is the inclusive
// test on all four bounds, made in the order left, right, low, high; any NaN fails. A
// negative or NaN side leaves a box that holds nothing, except where the rounding of huge
// or infinite coordinates absorbs the half side. Constant time and no allocation per box.
#pragma once

namespace plotsift {

class Query_box {
 public:
  // Half the side on each side of the seed, not an offset from a corner: the rounding
  // of x0 - half and x0 + half is part of which pixels lie on the bounds. Inline, since
  // every query of a grouping builds one.
  Query_box(double x0, double y0, double size)
      : x_low(x0 - 0.5 * size),
        x_high(x0 + 0.5 * size),
        y_low(y0 - 0.5 * size),
        y_high(y0 + 0.5 * size) {}

  bool contains(double x, double y) const {
    return x_low <= x && x <= x_high && y_low <= y && y <= y_high;
  }

  // False when no point at all can pass: a NaN bound or a low bound above its high one.
  bool can_hold_points() const { return x_low <= x_high && y_low <= y_high; }

  const double x_low;
  const double x_high;
  const double y_low;
  const double y_high;
};

}  // namespace plotsift
