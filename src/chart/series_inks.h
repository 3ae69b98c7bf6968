// The ink model and the mask request of one series colour in a chart. The colour model
// unmixes coverage against the plot's background, the image's and the gridlines'; the
// other inks of the chart (the plot area's, the spines', black) compete for each pixel,
// except those that are the series itself (near it, a lighter shade of it, under JPEG a
// ghost of its hue); an ink that is where the series overlaps another counts as the
// series. The legend is left out unless it is filled with the series colour (then it is a
// shape of the series, not a legend), and occlusions up to 2 % of the image's shorter
// side are bridged.
// In:   an RGBA view, the scene, the series colour and the selection.
// Out:  what analysis/series_mask.h reads.
// Cost: quadratic in the scene's inks; at most 33 x 33 samples of the legend box.
#pragma once

#include "analysis/blend.h"
#include "analysis/series_mask.h"
#include "chart/series_scene.h"
#include "raster/rgba_view.h"

namespace plotsift::chart {

analysis::Ink_model series_ink_model(const Series_scene& scene, const raster::Rgb& target,
                                     const Series_selection& selection);

analysis::Mask_request series_mask_request(const raster::Rgba_view& image,
                                           const Series_scene& scene, const raster::Rgb& target,
                                           const Series_selection& selection);

}  // namespace plotsift::chart
