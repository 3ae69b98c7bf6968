#include "analysis/thin_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace plotsift::analysis {

namespace {

// Pixels under a fifth covered are the faint fringe of a stroke or noise on the paper.
constexpr double k_least_counted = 0.2;
// Coverage in hundredths: finer than any threshold drawn from it needs.
constexpr int k_bins = 136;
// The darkest pixels: the brightest 1 %, and never fewer than ten.
constexpr double k_darkest_share = 0.01;
constexpr std::int64_t k_darkest_count = 10;
// A stroke whose darkest pixels reach 90 % draws whole pixels: the usual one half holds.
constexpr double k_solid_coverage = 0.9;
constexpr double k_half = 0.5;
// Below a quarter, a pixel is more paper than a thin stroke's own half.
constexpr double k_lowest_least = 0.25;

}  // namespace

double darkest_coverage(const raster::Rgba_view& image, const Ink_model& ink,
                        const raster::Pixel_box& box) {
  const raster::Pixel_box area = box.clipped(image.width, image.height);
  std::unordered_map<std::uint32_t, std::int64_t> colors;
  for (int y = area.y0; y <= area.y1; ++y) {
    int x = area.x0;
    while (x <= area.x1) {
      const std::uint8_t* p = image.pixel(x, y);
      int end = x + 1;
      while (end <= area.x1 && std::memcmp(p, image.pixel(end, y), 4) == 0) ++end;
      std::uint32_t key = 0;
      std::memcpy(&key, p, 4);
      colors[key] += end - x;
      x = end;
    }
  }
  std::vector<std::int64_t> histogram(k_bins, 0);
  std::int64_t counted = 0;
  for (const auto& [key, count] : colors) {
    std::uint8_t p[4];
    std::memcpy(p, &key, 4);
    const double t = ink.coverage(p);
    if (t < k_least_counted) continue;
    histogram[std::min(k_bins - 1, static_cast<int>(std::lround(100 * t)))] += count;
    counted += count;
  }
  if (counted == 0) return 0;
  const std::int64_t darkest =
      std::max(k_darkest_count, static_cast<std::int64_t>(std::ceil(k_darkest_share * counted)));
  std::int64_t seen = 0;
  for (int bin = k_bins - 1; bin >= 0; --bin) {
    seen += histogram[bin];
    if (seen >= darkest) return bin / 100.0;
  }
  return 0;
}

double least_coverage(double darkest) {
  if (darkest <= 0 || darkest >= k_solid_coverage) return k_half;
  return std::max(k_lowest_least, k_half * darkest);
}

}  // namespace plotsift::analysis
