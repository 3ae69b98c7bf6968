// The bar pixels of a mask, when most of its ink stands on one baseline: the columns
// (rows for horizontal bars) walked out from it (bar_columns.h), so gridlines or a line
// drawn over the bars do not cut them and swatches or labels of the series colour drop
// out. A gap longer than the steps over JPEG and anti-aliasing (1.5 % of the plot, at
// least 3 px) is bridged when other ink fills it, it is under a tenth of the plot, and,
// once it is longer than three such steps, the ink crosses the bar steeply (a line at
// most three steps wide along the other direction), not a shape of its own such as
// another series' bar behind it.
// In:   the mask's pixels (row-major), the orientation, the plot's extent along the bars
//       (its height for vertical bars), and the other ink of the image.
// Out:  the baseline columns when four fifths of the mask's pixels lie in them.
// Cost: as bar_columns.h; a bridged gap costs its length times the crossing width.
#pragma once

#include <optional>

#include "settings/bar_columns.h"
#include "settings/other_ink.h"

namespace plotsift::settings {

std::optional<Baseline_columns> bars_on_baseline(const Pixel_list& pixels, bool vertical,
                                                 double span, const Other_ink& ink);

}  // namespace plotsift::settings
