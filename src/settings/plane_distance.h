// Euclidean lengths with one rounding rule everywhere: the parts scaled by the largest,
// the squares summed in order with Kahan's compensation, the root scaled back. The C
// library's hypot differs by an ulp between platforms, and a cluster radius compared with
// a mean of such distances, or a colour compared with a threshold, must not flip with the
// platform; JavaScript's Math.hypot rounds this same way, so the page and the library
// agree too.
// Cost: a division a part and a square root.
#pragma once

#include <cmath>
#include <initializer_list>

namespace plotsift::settings {

inline double scaled_length(std::initializer_list<double> parts) {
  double max = 0;
  bool unknown = false;
  for (const double part : parts) {
    const double a = std::fabs(part);
    if (std::isinf(a)) return INFINITY;
    if (std::isnan(a)) unknown = true;
    if (a > max) max = a;
  }
  if (unknown) return NAN;
  if (max == 0) return 0;
  double sum = 0;
  double compensation = 0;
  for (const double part : parts) {
    const double n = std::fabs(part) / max;
    const double summand = n * n - compensation;
    const double preliminary = sum + summand;
    compensation = (preliminary - sum) - summand;
    sum = preliminary;
  }
  return std::sqrt(sum) * max;
}

inline double plane_distance(double dx, double dy) { return scaled_length({dx, dy}); }

inline double space_distance(double dx, double dy, double dz) {
  return scaled_length({dx, dy, dz});
}

}  // namespace plotsift::settings
