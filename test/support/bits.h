// Bit-level comparison of results: every NaN equals every NaN (payloads are not
// part of the contract), otherwise the 64 bits must match, so -0 differs from +0.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace plotsift {

inline uint64_t bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline bool same_bits(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return bits_of(a) == bits_of(b);
}

inline bool same_list(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_bits(a[i], b[i])) return false;
  return true;
}

// A list as C++ source, so a failing case can be pasted into a table test.
inline std::string as_source(const std::vector<double>& list) {
  std::ostringstream out;
  out.precision(17);
  out << "{";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out << ", ";
    if (std::isnan(list[i]))
      out << "nan";
    else if (std::isinf(list[i]))
      out << (list[i] > 0 ? "inf" : "-inf");
    else if (list[i] == 0 && std::signbit(list[i]))
      out << "-0.0";
    else
      out << list[i];
  }
  out << "}";
  return out.str();
}

}  // namespace plotsift
