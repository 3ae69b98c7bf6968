#include "settings/bar_plan.h"

#include <algorithm>

#include "settings/number_text.h"

namespace plotsift::settings {

namespace {

// Gaps up to this share of the plot (and 3 px) are stepped over: JPEG and anti-aliasing.
constexpr double k_gap_share = 0.015;
constexpr double k_least_gap = 3;
// Most of the mask, not a stray part of it, must stand on the baseline.
constexpr double k_least_share = 0.8;
// A line over a bar hides at most this share of the span along a column.
constexpr double k_longest_occlusion = 0.1;
// A crossing line is at most this many steps wide along the other direction.
constexpr double k_crossing_steps = 3;

// True when every pixel from..to of the line is other ink, and, for a gap of `across` or
// more, that ink is at most `across` wide along the other direction at each pixel.
bool filled_with_ink(const Other_ink& ink, bool vertical, double across, int line, int from,
                     int to) {
  const auto at = [&](int l, int i) { return vertical ? ink.at(l, i) : ink.at(i, l); };
  const auto narrow = [&](int i) {
    double width = 1;
    for (int d = 1; width <= across && at(line - d, i); ++d) ++width;
    for (int d = 1; width <= across && at(line + d, i); ++d) ++width;
    return width <= across;
  };
  const bool short_gap = to - from < across;
  for (int i = from; i <= to; ++i) {
    if (!at(line, i) || (!short_gap && !narrow(i))) return false;
  }
  return true;
}

}  // namespace

std::optional<Baseline_columns> bars_on_baseline(const Pixel_list& pixels, bool vertical,
                                                 double span, const Other_ink& ink) {
  const double max_gap = std::max(k_least_gap, round_half_up(k_gap_share * span));
  const double across = k_crossing_steps * max_gap;
  Column_rule rule;
  rule.vertical = vertical;
  rule.max_gap = max_gap;
  rule.occluded = [&ink, vertical, across, span](int line, int from, int to) {
    return to - from < k_longest_occlusion * span &&
           filled_with_ink(ink, vertical, across, line, from, to);
  };
  std::optional<Baseline_columns> columns = baseline_columns(pixels, rule);
  if (columns && columns->share >= k_least_share) return columns;
  return std::nullopt;
}

}  // namespace plotsift::settings
