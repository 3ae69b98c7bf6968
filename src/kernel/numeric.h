// Conversions and scans with the exact edge behaviour the algorithms rely on,
// written out because the plain C++ casts are undefined outside their range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace plotsift {

// Truncation toward zero; NaN or a value outside the 32-bit range gives the most
// negative 32-bit integer, as the processor's own conversion does.
inline int32_t to_int32(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Round to the nearest 32-bit float (ties to even); beyond the float range the value
// goes to the largest float or to infinity exactly as the hardware rounds it.
inline float to_float32(double value) {
  constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
  // Half an ulp above the largest float: from here on the value rounds to infinity.
  constexpr double overflow = 0x1.ffffffp127;
  if (value >= overflow) return std::numeric_limits<float>::infinity();
  if (value <= -overflow) return -std::numeric_limits<float>::infinity();
  if (value > largest) return std::numeric_limits<float>::max();
  if (value < -largest) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// Extremes by one pass from element 0, replaced only by a strictly smaller or
// strictly greater element: a NaN at index 0 stays, later NaNs are never taken.
inline double first_min(const double* values, int32_t count) {
  double result = values[0];
  for (int32_t i = 1; i < count; ++i)
    if (values[i] < result) result = values[i];
  return result;
}

inline double first_max(const double* values, int32_t count) {
  double result = values[0];
  for (int32_t i = 1; i < count; ++i)
    if (values[i] > result) result = values[i];
  return result;
}

// A total order for sorting distances: every number before every NaN. Used by the
// reference cluster passes (test/reference); the fast ones partition the NaN out.
inline bool less_nan_last(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

}  // namespace plotsift
