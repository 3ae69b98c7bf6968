// How much of a pixel a series' ink covers at its darkest, so that a stroke thinner than a
// pixel (R's 0.75 px lines) is read from its own blend rather than a fixed one half: such
// a stroke's best pixels hold 0.75 of the ink or less, its diagonal ones about one half,
// and with a fixed one half most of its length is lost.
// In:   an RGBA view, the ink model and the box to read (the plot area).
// Out:  darkest_coverage: the coverage the darkest pixels of the ink reach (the least of the
//       brightest 1 % and the 10th brightest pixel, so a few noisy pixels do not count), 0
//       when there are none; least_coverage: the share of coverage from which a pixel is
//       the series' (analysis/blend.h): one half of the darkest coverage when the ink
//       never covers 90 % of a pixel, else one half.
// Cost: one ink-model fit a run of one colour in the box, one fit a distinct colour.
#pragma once

#include "analysis/blend.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

double darkest_coverage(const raster::Rgba_view& image, const Ink_model& ink,
                        const raster::Pixel_box& box);

double least_coverage(double darkest);

}  // namespace plotsift::analysis
