// The whole pixel a point stands on, for readers that start from points given by a
// caller (marker centres, bar tops, a line's points; pixel coordinates, y down).
// In: a box and a point. Out: true and the pixel when the point lies on a pixel of the
// box; false for a point outside it, NaN or infinite, which so never becomes an int.
// Cost: constant.
#pragma once

#include <cmath>

#include "raster/pixel_box.h"

namespace plotsift::evidence {

inline bool pixel_of(const raster::Pixel_box& box, double x, double y, int& px, int& py) {
  if (!(x >= box.x0 - 0.5 && x < box.x1 + 0.5 && y >= box.y0 - 0.5 && y < box.y1 + 0.5)) {
    return false;
  }
  px = static_cast<int>(std::lround(x));
  py = static_cast<int>(std::lround(y));
  return box.contains(px, py);
}

}  // namespace plotsift::evidence
