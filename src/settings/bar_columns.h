// Bars as a peer reads them: each column (for horizontal bars, each row) from the common
// baseline out to the last pixel of its bar. Walking out from the baseline and stepping
// over short gaps, a gridline drawn over a bar (or a line over a histogram) cannot cut it,
// and ink of the series colour that does not stand on the baseline (a legend swatch, a
// title, tick labels) is left out. The pixels between the baseline and the bar's end are
// filled. Narrow runs of one end level at the sides of bars (a JPEG foot, a half-covered
// edge between two bins) are dropped when the runs beside them are wider.
// In:   pixels in row-major order, the orientation, the longest gap stepped over and,
//       optionally, whether other ink fills a longer gap (occluded(line, from, to), the
//       positions across the line of the gap's first and last pixel).
// Out:  none when no bar stands on the baseline (the most common end of the lines); else
//       the filled bar pixels in row-major order, the baseline, the share of the mask's
//       pixels inside the walks and, per line kept, its span (at, first, last across).
// Cost: linear in the pixels and their extent (counting sorts), plus what occluded costs.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "settings/mask_shapes.h"

namespace plotsift::settings {

struct Bar_span {
  double at = 0;
  double first = 0;
  double last = 0;
};

struct Baseline_columns {
  Pixel_list pixels;
  double baseline = 0;
  double share = 0;
  std::vector<Bar_span> spans;
};

struct Column_rule {
  bool vertical = true;
  double max_gap = 0;
  std::function<bool(int line, int from, int to)> occluded;  // may be empty
};

std::optional<Baseline_columns> baseline_columns(const Pixel_list& pixels, const Column_rule& rule);

// Pixel lists in row-major order from per-line spans [first, last] across, the spans in
// ascending `at`.
Pixel_list row_major(const std::vector<Bar_span>& spans, bool vertical);

}  // namespace plotsift::settings
