// How much of a pixel a series' ink covers at its darkest, so that a stroke thinner than a
// pixel (R's 0.75 px lines) is read from its own blend rather than a fixed one half: such
// a stroke's best pixels hold 0.75 of the ink or less, its diagonal ones about one half,
// and with a fixed one half most of its length is lost.
// In:   an RGBA view, the ink model, the box to read (the plot area) and whether the image
//       went through JPEG.
// Out:  darkest_coverage: the coverage the darkest pixels of the ink's thin strokes reach
//       (pixels in a run of ink at most two long across or down; the least of the
//       brightest tenth and the 10th brightest, so crossings of two strokes and a few noisy
//       pixels do not count), 0 when there are none, 1 when the strokes carry a pixel of
//       ink or more across themselves (the median over those pixels of the coverage summed
//       along the shorter run: a stroke a pixel wide, blurred by resampling); in JPEG, where blur
//       and ringing widen every stroke, the brightest hundredth of all the ink's pixels instead.
//       least_coverage: the share of coverage from which a pixel is the series'
//       (analysis/blend.h): 0.4 of the darkest coverage, and at least a quarter, when the
//       ink never covers 90 % of a pixel; else one half.
// Cost: linear in the box (a coverage and two run lengths a pixel), one ink-model fit a
//       distinct colour.
#pragma once

#include "analysis/blend.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

double darkest_coverage(const raster::Rgba_view& image, const Ink_model& ink,
                        const raster::Pixel_box& box, bool lossy);

double least_coverage(double darkest);

}  // namespace plotsift::analysis
