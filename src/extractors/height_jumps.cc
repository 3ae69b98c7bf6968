#include "extractors/height_jumps.h"

#include <cmath>

namespace plotsift {

std::vector<int32_t> stretch_ends(const Coordinates& heights) {
  const auto m = static_cast<int32_t>(heights.size());
  std::vector<int32_t> ends;
  if (m == 0) return ends;
  double total = 0.0;
  for (int32_t i = 0; i + 1 < m; ++i) total += std::fabs(heights[i + 1] - heights[i]);
  for (int32_t i = 0; i + 1 < m; ++i) {
    // Divided first, then scaled: the order decides the last bit at the 0.5 boundary.
    const double relative = ((heights[i + 1] - heights[i]) / total) * 100.0;
    if (std::fabs(relative) > 0.5) ends.push_back(i + 1);
  }
  ends.push_back(m);
  return ends;
}

}  // namespace plotsift
