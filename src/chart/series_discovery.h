// The series of a chart: the chromatic inks of its plot area (greys are axes, grid and
// text) with enough pixels to be drawn on purpose, less the overlaps of two
// semi-transparent series, which are both of them and not a third.
// In:   the plot area's inks (analysis/palette.h), the inner plot box and its background.
// Out:  the indices of the inks that are series, in the palette's order (most pixels
//       first).
// Cost: quadratic in the inks (a palette holds a few dozen at most).
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/palette.h"
#include "raster/pixel_box.h"

namespace plotsift::chart {

std::vector<std::size_t> discover_series(const std::vector<analysis::Ink>& inks,
                                         const raster::Pixel_box& inner,
                                         const raster::Rgb& background);

}  // namespace plotsift::chart
