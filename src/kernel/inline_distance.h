// The distance of the kernel's `distance`, written out where a hot loop needs it inlined:
// plain square root of the sum of squares, the same operations in the same order, so the
// same bits (the build forbids fused multiply-add).
#pragma once

#include <cmath>

namespace plotsift {

inline double distance_inline(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace plotsift
