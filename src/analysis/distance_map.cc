#include "analysis/distance_map.h"

#include <algorithm>
#include <limits>

namespace plotsift::analysis {

std::vector<float> distance_map(const std::vector<std::uint8_t>& mask, int width, int height,
                                bool edge_unset) {
  constexpr int k_straight = 3;
  constexpr int k_diagonal = 4;
  const int far = std::numeric_limits<int>::max() / 4;

  std::vector<int> d(mask.size());
  for (std::size_t i = 0; i < mask.size(); ++i) d[i] = mask[i] ? far : 0;
  const int outside = edge_unset ? 0 : far;
  const auto get = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return outside;
    return d[static_cast<std::size_t>(y) * width + x];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int& v = d[static_cast<std::size_t>(y) * width + x];
      if (v == 0) continue;
      v = std::min({v, get(x - 1, y) + k_straight, get(x, y - 1) + k_straight,
                    get(x - 1, y - 1) + k_diagonal, get(x + 1, y - 1) + k_diagonal});
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      int& v = d[static_cast<std::size_t>(y) * width + x];
      if (v == 0) continue;
      v = std::min({v, get(x + 1, y) + k_straight, get(x, y + 1) + k_straight,
                    get(x + 1, y + 1) + k_diagonal, get(x - 1, y + 1) + k_diagonal});
    }
  }
  std::vector<float> out(mask.size());
  for (std::size_t i = 0; i < mask.size(); ++i) out[i] = static_cast<float>(d[i]) / k_straight;
  return out;
}

}  // namespace plotsift::analysis
