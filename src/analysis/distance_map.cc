#include "analysis/distance_map.h"

#include <algorithm>
#include <limits>

namespace plotsift::analysis {

std::vector<float> distance_map(const std::vector<std::uint8_t>& mask, int width, int height,
                                bool edge_unset) {
  // The chamfer steps are whole numbers far below 2^24, exact in float; the far value is
  // no whole number there, but far plus a step rounds back to it, so the minima are those
  // of whole numbers. One array of floats serves the passes and, its border cut off, the
  // result.
  constexpr float k_straight = 3;
  constexpr float k_diagonal = 4;
  const auto far = static_cast<float>(std::numeric_limits<int>::max() / 4);

  // A border of one pixel holds what lies beyond the edge, so the passes need no bounds
  // checks.
  const std::size_t stride = static_cast<std::size_t>(width) + 2;
  std::vector<float> d(stride * (static_cast<std::size_t>(height) + 2), edge_unset ? 0 : far);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
    float* out = d.data() + (y + 1) * stride + 1;
    for (int x = 0; x < width; ++x) out[x] = row[x] ? far : 0;
  }
  for (int y = 1; y <= height; ++y) {
    float* v = d.data() + y * stride;
    const float* up = v - stride;
    for (int x = 1; x <= width; ++x) {
      if (v[x] == 0) continue;
      v[x] = std::min({v[x], v[x - 1] + k_straight, up[x] + k_straight, up[x - 1] + k_diagonal,
                       up[x + 1] + k_diagonal});
    }
  }
  for (int y = height; y >= 1; --y) {
    float* v = d.data() + y * stride;
    const float* down = v + stride;
    for (int x = width; x >= 1; --x) {
      if (v[x] == 0) continue;
      v[x] = std::min({v[x], v[x + 1] + k_straight, down[x] + k_straight, down[x + 1] + k_diagonal,
                       down[x - 1] + k_diagonal});
    }
  }
  // Rows move left and up into place; each lands at or before where it was read.
  for (int y = 0; y < height; ++y) {
    const float* from = d.data() + (y + 1) * stride + 1;
    float* to = d.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) to[x] = from[x] / k_straight;
  }
  d.resize(mask.size());
  return d;
}

}  // namespace plotsift::analysis
