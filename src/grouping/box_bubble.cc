#include "grouping/box_bubble.h"

namespace plotsift {

// Half the side on each side of the seed, not an offset from a corner: the rounding
// of x0 - half and x0 + half is part of which pixels lie on the bounds.
Box_bubble::Box_bubble(double x0, double y0, double size)
    : x_low(x0 - 0.5 * size),
      x_high(x0 + 0.5 * size),
      y_low(y0 - 0.5 * size),
      y_high(y0 + 0.5 * size) {}

}  // namespace plotsift
