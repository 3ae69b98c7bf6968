#include "analysis/distance_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace plotsift::analysis {
namespace {

// The 3-4 chamfer distance by definition: to the nearest unset pixel (or pixel beyond the
// edge, when the edge counts as unset), 4 a diagonal step and 3 a straight one, over
// three. A mask with no unset pixel anywhere is far away everywhere.
std::vector<float> chamfer_by_definition(const std::vector<std::uint8_t>& mask, int width,
                                         int height, bool edge_unset) {
  const auto far = static_cast<float>(2147483647 / 4) / 3;
  std::vector<float> out(mask.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!mask[y * width + x]) continue;
      long best = -1;
      for (int v = -1; v <= height; ++v)
        for (int u = -1; u <= width; ++u) {
          const bool beyond = u < 0 || v < 0 || u >= width || v >= height;
          if (beyond ? !edge_unset : mask[v * width + u] != 0) continue;
          const long dx = std::labs(u - x), dy = std::labs(v - y);
          const long d = 4 * std::min(dx, dy) + 3 * (std::max(dx, dy) - std::min(dx, dy));
          if (best < 0 || d < best) best = d;
        }
      out[y * width + x] = best < 0 ? far : static_cast<float>(best) / 3;
    }
  return out;
}

TEST(DistanceMap, ChamferDistancesByDefinition) {
  struct Shape {
    const char* name;
    int width, height;
    double density;
  };
  const Shape shapes[] = {{"sparse", 13, 9, 0.3},
                          {"dense", 13, 9, 0.9},
                          {"filled", 7, 5, 1.0},
                          {"one row", 15, 1, 0.8},
                          {"one column", 1, 15, 0.8}};
  for (const Shape& s : shapes) {
    for (const bool edge_unset : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (edge_unset ? ", edge unset" : ", edge far"));
      std::mt19937 rng(3);
      std::bernoulli_distribution set(s.density);
      std::vector<std::uint8_t> mask(static_cast<std::size_t>(s.width) * s.height);
      for (auto& bit : mask) bit = set(rng) ? 1 : 0;
      EXPECT_EQ(distance_map(mask, s.width, s.height, edge_unset),
                chamfer_by_definition(mask, s.width, s.height, edge_unset));
    }
  }
}

}  // namespace
}  // namespace plotsift::analysis
