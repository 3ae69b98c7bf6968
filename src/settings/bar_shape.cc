#include "settings/bar_shape.h"

#include <cmath>
#include <unordered_map>

#include "settings/cluster_fraction.h"

namespace plotsift::settings {

namespace {

// A bar's column is solid: anti-aliasing and JPEG leave a few pixels of it out.
constexpr double k_solid = 0.97;
// Most columns are solid and most stand on the baseline; a gridline or label may not.
constexpr double k_solid_share = 0.8;
constexpr double k_on_base_share = 0.75;
// A baseline, or a top, is level within a pixel (an anti-aliased edge).
constexpr double k_level = 1;

// The most common value, the first to reach the highest count on a tie.
double most_common_end(const std::vector<Mask_line>& lines, bool vertical) {
  std::unordered_map<double, int> counts;
  std::vector<double> order;
  for (const Mask_line& line : lines) {
    const double base = vertical ? line.high : line.low;
    if (counts[base]++ == 0) order.push_back(base);
  }
  double best = order.front();
  for (const double base : order) {
    if (counts[base] > counts[best]) best = base;
  }
  return best;
}

}  // namespace

std::vector<Mask_line> mask_lines(const Pixel_list& pixels, bool vertical) {
  const std::vector<double>& along = vertical ? pixels.xs : pixels.ys;
  const std::vector<double>& across = vertical ? pixels.ys : pixels.xs;
  std::vector<Mask_line> lines;
  if (along.empty()) return lines;
  double low = along[0];
  double high = along[0];
  for (const double v : along) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  std::vector<Mask_line> by_place(static_cast<std::size_t>(high - low) + 1);
  for (std::size_t i = 0; i < along.size(); ++i) {
    Mask_line& line = by_place[static_cast<std::size_t>(along[i] - low)];
    if (line.count++ == 0) {
      line.at = along[i];
      line.low = line.high = across[i];
    } else {
      line.low = std::min(line.low, across[i]);
      line.high = std::max(line.high, across[i]);
    }
  }
  for (const Mask_line& line : by_place) {
    if (line.count > 0) lines.push_back(line);
  }
  return lines;
}

std::optional<Bar_shape> bar_shape(const Pixel_list& pixels, bool vertical, double min_length) {
  const std::vector<Mask_line> lines = mask_lines(pixels, vertical);
  const double n = static_cast<double>(lines.size());
  if (lines.size() < 2) return std::nullopt;
  int solid = 0;
  for (const Mask_line& line : lines) solid += line.count >= k_solid * (line.high - line.low + 1);
  if (solid < k_solid_share * n) return std::nullopt;
  const double baseline = most_common_end(lines, vertical);
  int on_base = 0;
  std::vector<double> lengths;
  for (const Mask_line& line : lines) {
    on_base += std::fabs((vertical ? line.high : line.low) - baseline) <= k_level;
    lengths.push_back(line.high - line.low + 1);
  }
  if (on_base < k_on_base_share * n) return std::nullopt;
  if (upper_median(lengths) < min_length) return std::nullopt;
  Bar_shape shape{baseline, {}};
  for (const Mask_line& line : lines) {
    const double top = vertical ? line.low : line.high;
    Bar_segment* last = shape.segments.empty() ? nullptr : &shape.segments.back();
    if (last != nullptr && line.at == last->end + 1) {
      last->end = line.at;
      if (std::fabs(top - last->top) > k_level) ++last->levels;
      last->top = top;
    } else {
      shape.segments.push_back({line.at, line.at, top, 1});
    }
  }
  return shape;
}

}  // namespace plotsift::settings
