#include "analysis/thin_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "analysis/run_lengths.h"

namespace plotsift::analysis {

namespace {

// Pixels under a fifth covered are the faint fringe of a stroke or noise on the paper.
constexpr double k_least_counted = 0.2;
// Coverage in hundredths: finer than any threshold drawn from it needs.
constexpr int k_bins = 136;
// The darkest pixels: the brightest tenth, and never fewer than ten. Where two thin strokes
// cross (a hatched bar's outline and its hatching) their coverages add: such crossings are
// a few in a hundred of a stroke's pixels, under a tenth.
constexpr double k_darkest_share = 0.1;
constexpr std::int64_t k_darkest_count = 10;
// JPEG and scans blur and ring every stroke, so a stroke's own cross-section says little:
// the ink is thin only when the brightest hundredth of all its pixels stays under 90 %.
constexpr double k_lossy_darkest_share = 0.01;
// A stroke pixel lies in a run of ink at most two pixels long across or down: a thin
// stroke's cross-section. A band of the series' colour, a bar or a marker is wider both
// ways, and its coverage says nothing of a stroke's.
constexpr int k_stroke_run = 2;
// A stroke carrying this much ink across itself (its coverages summed over its cross-section)
// is at least a pixel wide, less the fringe under the counted fifth.
constexpr float k_pixel_of_ink = 1.05F;
// A stroke whose darkest pixels reach 90 % draws whole pixels: the usual one half holds.
constexpr double k_solid_coverage = 0.9;
constexpr double k_half = 0.5;
// A thin stroke that straddles two pixels leaves half of its best coverage in each: a
// pixel holding 0.4 of it keeps both, with room for the rounding of 8-bit colours.
constexpr double k_thin_share = 0.4;
// Below a quarter, a pixel is more paper than a thin stroke's own half.
constexpr double k_lowest_least = 0.25;

// The ink's coverage of every pixel of the area, row-major; one fit a distinct colour.
std::vector<float> coverages(const raster::Rgba_view& image, const Ink_model& ink,
                             const raster::Pixel_box& area) {
  std::vector<float> out(static_cast<std::size_t>(area.width()) * area.height(), 0);
  std::unordered_map<std::uint32_t, float> known;
  std::size_t at = 0;
  for (int y = area.y0; y <= area.y1; ++y) {
    for (int x = area.x0; x <= area.x1; ++x, ++at) {
      const std::uint8_t* p = image.pixel(x, y);
      std::uint32_t key = 0;
      std::memcpy(&key, p, 4);
      const auto found = known.find(key);
      if (found != known.end()) {
        out[at] = found->second;
        continue;
      }
      out[at] = static_cast<float>(ink.coverage(p));
      known.emplace(key, out[at]);
    }
  }
  return out;
}

// For each inked cell, the summed coverage of the run of inked cells it lies in, along the
// rows or the columns: the ink a stroke carries across itself.
std::vector<float> run_sums(const std::vector<float>& cover, const std::vector<std::uint8_t>& inked,
                            int width, int height, bool along_columns) {
  std::vector<float> sums(cover.size(), 0);
  const int lines = along_columns ? width : height;
  const int length = along_columns ? height : width;
  const auto index = [&](int line, int i) {
    return along_columns ? static_cast<std::size_t>(i) * width + line
                         : static_cast<std::size_t>(line) * width + i;
  };
  for (int line = 0; line < lines; ++line) {
    int i = 0;
    while (i < length) {
      if (!inked[index(line, i)]) {
        ++i;
        continue;
      }
      int j = i;
      float sum = 0;
      while (j < length && inked[index(line, j)]) sum += cover[index(line, j++)];
      for (int k = i; k < j; ++k) sums[index(line, k)] = sum;
      i = j;
    }
  }
  return sums;
}

}  // namespace

double darkest_coverage(const raster::Rgba_view& image, const Ink_model& ink,
                        const raster::Pixel_box& box, bool lossy) {
  const raster::Pixel_box area = box.clipped(image.width, image.height);
  if (area.empty()) return 0;
  const std::vector<float> cover = coverages(image, ink, area);
  std::vector<std::uint8_t> inked(cover.size());
  for (std::size_t i = 0; i < cover.size(); ++i) inked[i] = cover[i] >= k_least_counted;
  const auto set = [](std::uint8_t cell) { return cell != 0; };
  const std::vector<int> across = run_lengths(inked, area.width(), area.height(), false, set);
  const std::vector<int> down = run_lengths(inked, area.width(), area.height(), true, set);
  std::vector<std::int64_t> histogram(k_bins, 0);
  std::int64_t counted = 0;
  std::vector<float> widths;
  const std::vector<float> ink_across = run_sums(cover, inked, area.width(), area.height(), false);
  const std::vector<float> ink_down = run_sums(cover, inked, area.width(), area.height(), true);
  for (std::size_t i = 0; i < cover.size(); ++i) {
    if (!inked[i] || (!lossy && std::min(across[i], down[i]) > k_stroke_run)) continue;
    ++histogram[std::min(k_bins - 1, static_cast<int>(std::lround(100 * cover[i])))];
    ++counted;
    widths.push_back(across[i] <= down[i] ? ink_across[i] : ink_down[i]);
  }
  if (counted == 0) return 0;
  // A stroke a pixel wide or more, blurred by resampling, carries a pixel of ink across
  // itself: it is no thin stroke, whatever its darkest pixel.
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  if (!lossy && widths[widths.size() / 2] >= k_pixel_of_ink) return 1;
  const double share = lossy ? k_lossy_darkest_share : k_darkest_share;
  const std::int64_t darkest =
      std::max(k_darkest_count, static_cast<std::int64_t>(std::ceil(share * counted)));
  std::int64_t seen = 0;
  for (int bin = k_bins - 1; bin >= 0; --bin) {
    seen += histogram[bin];
    if (seen >= darkest) return bin / 100.0;
  }
  return 0;
}

double least_coverage(double darkest) {
  if (darkest <= 0 || darkest >= k_solid_coverage) return k_half;
  return std::max(k_lowest_least, k_thin_share * darkest);
}

}  // namespace plotsift::analysis
