// The Euclidean length of (dx, dy) with one rounding rule everywhere: both parts scaled by
// the larger, the squares summed with Kahan's compensation, the root scaled back. The C
// library's hypot differs by an ulp between platforms, and a cluster radius compared with
// a mean of such distances must not flip with the platform; JavaScript's Math.hypot
// rounds this same way, so the page and the library agree too.
// Cost: two divisions and a square root.
#pragma once

#include <cmath>

namespace plotsift::settings {

inline double plane_distance(double dx, double dy) {
  const double a = std::fabs(dx);
  const double b = std::fabs(dy);
  if (std::isinf(a) || std::isinf(b)) return INFINITY;
  if (std::isnan(a) || std::isnan(b)) return NAN;
  const double max = a > b ? a : b;
  if (max == 0) return 0;
  double sum = 0;
  double compensation = 0;
  for (const double v : {a, b}) {
    const double n = v / max;
    const double summand = n * n - compensation;
    const double preliminary = sum + summand;
    compensation = (preliminary - sum) - summand;
    sum = preliminary;
  }
  return std::sqrt(sum) * max;
}

}  // namespace plotsift::settings
