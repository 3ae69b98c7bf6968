/*
 * Turns a byte mask into depths with integer arithmetic: set pixels start far away and unset ones
 * at 0, then each pass lowers a set pixel to its cheapest neighbour plus the cost of the step.
 */
#include "analysis/distance_map.h"

#include <algorithm>
#include <limits>

namespace plotsift::analysis {

std::vector<float> distance_map(const std::vector<std::uint8_t>& mask, int width, int height,
                                bool edge_unset) {
  constexpr int k_straight = 3;
  constexpr int k_diagonal = 4;
  // A quarter of the int range leaves room to add a step without overflow. With no unset pixel and
  // edge_unset false, this value survives both passes.
  const int far = std::numeric_limits<int>::max() / 4;

  // A border of one pixel holds what lies beyond the edge, so the passes need no bounds
  // checks.
  const std::size_t stride = static_cast<std::size_t>(width) + 2;
  std::vector<int> d(stride * (static_cast<std::size_t>(height) + 2), edge_unset ? 0 : far);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
    int* out = d.data() + (y + 1) * stride + 1;
    for (int x = 0; x < width; ++x) out[x] = row[x] ? far : 0;
  }
  for (int y = 1; y <= height; ++y) {
    int* v = d.data() + y * stride;
    const int* up = v - stride;
    for (int x = 1; x <= width; ++x) {
      if (v[x] == 0) continue;
      v[x] = std::min({v[x], v[x - 1] + k_straight, up[x] + k_straight, up[x - 1] + k_diagonal,
                       up[x + 1] + k_diagonal});
    }
  }
  // Runs backwards over the first pass's result, adding the paths that arrive from the right and
  // from below.
  for (int y = height; y >= 1; --y) {
    int* v = d.data() + y * stride;
    const int* down = v + stride;
    for (int x = width; x >= 1; --x) {
      if (v[x] == 0) continue;
      v[x] = std::min({v[x], v[x + 1] + k_straight, down[x] + k_straight, down[x + 1] + k_diagonal,
                       down[x - 1] + k_diagonal});
    }
  }
  std::vector<float> out(mask.size());
  for (int y = 0; y < height; ++y) {
    const int* row = d.data() + (y + 1) * stride + 1;
    float* to = out.data() + static_cast<std::size_t>(y) * width;
    // Costs are in thirds of a pixel: a straight step gives 3 / 3 = 1, a diagonal one 4 / 3 =
    // 1.33.
    for (int x = 0; x < width; ++x) to[x] = static_cast<float>(row[x]) / k_straight;
  }
  return out;
}

}  // namespace plotsift::analysis
