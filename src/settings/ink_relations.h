// How the inks of a chart relate to one series colour, seen from the plot's background:
// a lighter shade of it (a blend with the background), the overlap of it with another
// semi-transparent ink, or a JPEG ghost of the same hue.
// In:   colours as RGB in 0..255 (doubles: means of bins keep their fractions).
// Out:  yes or no; colour_distance is the Euclidean distance of plane_distance.h.
// Cost: constant a pair; is_overlap_of linear in the inks it is given.
#pragma once

#include <vector>

#include "raster/rgb.h"

namespace plotsift::settings {

using raster::Rgb;

// Inks this close to the series colour are the same ink seen through noise.
constexpr double k_same_ink = 48;

double color_distance(const Rgb& a, const Rgb& b);

// On the blend from the background to the target, strictly between the two, within a
// residual of a share of the target's contrast.
bool is_shade_of(const Rgb& rgb, const Rgb& target, const Rgb& background);

// Where a semi-transparent series overlaps another ink q, the overlap is the series seen
// through q (q drawn under it), or q's pure colour over the series (q drawn on top);
// both lie half-way from the series colour to a colour made from q.
bool is_overlap_of(const Rgb& rgb, const Rgb& target, const std::vector<Rgb>& inks,
                   const Rgb& background);

// Within 18 degrees of the target seen from the background: a JPEG ghost of the series
// (its thin strokes faded toward grey) lies within a few degrees of it, other series
// further.
bool same_hue(const Rgb& rgb, const Rgb& target, const Rgb& background);

}  // namespace plotsift::settings
