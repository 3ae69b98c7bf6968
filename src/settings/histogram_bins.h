// The bins of a histogram cut apart, so each is read as one bar. The histogram reading
// joins neighbouring columns until the height jumps, so two neighbouring bins of one
// height (or nearly: a low bin beside another) come back as one point. All bins of a
// histogram share one width, so the bin edges lie on a grid: its step and origin are
// fitted to the edges that show (a jump of the top, a gap), and one column is left out on
// each side of every grid line, which makes each bin a shape of its own.
// In:   the baseline columns' spans (bar_columns.h), in ascending `at`.
// Out:  none unless there are five edges or more, bins at least 6 px wide and three in
//       four edges on the grid; else the pixels without the cut columns (row-major), the
//       number of bins and their width to a tenth of a pixel.
// Cost: linear in the spans, plus a sort of the edge distances.
#pragma once

#include <optional>
#include <vector>

#include "settings/bar_columns.h"

namespace plotsift::settings {

struct Histogram_bins {
  Pixel_list pixels;
  double bins = 0;
  double bin_width = 0;
};

std::optional<Histogram_bins> cut_bins(const std::vector<Bar_span>& spans);

}  // namespace plotsift::settings
