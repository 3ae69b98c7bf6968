#include "chart/series_discovery.h"

#include <algorithm>

#include "settings/ink_relations.h"

namespace plotsift::chart {

namespace {

// An ink needs this share of the plot area to count as a series, not a stray blend, and
// at least this many pixels in a small plot.
constexpr double k_least_share = 0.0004;
constexpr double k_least_pixels = 20;

}  // namespace

std::vector<std::size_t> discover_series(const std::vector<analysis::Ink>& inks,
                                         const raster::Pixel_box& inner,
                                         const raster::Rgb& background) {
  const double area = static_cast<double>(inner.x1 - inner.x0 + 1) * (inner.y1 - inner.y0 + 1);
  const double least = std::max(k_least_pixels, k_least_share * area);
  std::vector<std::size_t> candidates;
  std::vector<raster::Rgb> colors;
  for (std::size_t i = 0; i < inks.size(); ++i) {
    if (inks[i].grey || static_cast<double>(inks[i].pixels) < least) continue;
    candidates.push_back(i);
    colors.push_back(inks[i].color);
  }
  std::vector<std::size_t> series;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    bool overlap = false;
    for (std::size_t other = 0; other < colors.size() && !overlap; ++other) {
      overlap = other != k && settings::is_overlap_of(colors[k], colors[other], colors, background);
    }
    if (!overlap) series.push_back(candidates[k]);
  }
  return series;
}

}  // namespace plotsift::chart
