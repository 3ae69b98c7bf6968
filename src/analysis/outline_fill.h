// The insides of a series' outlines, filled, so that a shape drawn as an outline reads as
// the solid shape it stands for: an open circle, square, triangle or diamond becomes its
// disc or polygon, a cross, plus or asterisk its convex hull, an outlined or hatched bar its
// rectangle. Markers are then found by their thickness as solid ones are.
// In:   a series mask (bits row-major over its box, with its 8-connected pieces) and the
//       largest marker side in pixels (a share of the plot).
// Rules:
//   hole   a 4-connected piece of unset pixels that reaches no edge of the mask inside the
//          plot is filled when its box is at most the largest marker side across (the
//          inside of an open marker, or a part of it where the series' line crosses it),
//          or when it fills most of its box and is no wider than half the plot (the inside
//          of a bar). The plot's own edge closes a hole for bars only: a bar's baseline
//          may lie on the axis, outside the plot area read;
//   bar    a piece that draws at least three sides of its box, most of each (the fourth
//          may be a baseline on the axis), and covers at most half of its box, is filled to its box
//          when it is no wider than half the plot: an outlined bar, hatched or not, whose outline
//          may have gaps;
//   hull   a piece at most the largest marker side across, as wide as high (within half),
//          thin (no deeper than a quarter of its shorter side, covering at most two thirds
//          of its convex hull) and drawn about its centre (symmetric through the centre of
//          its box, with ink at its centroid or around it in six of eight directions) is
//          filled to its convex hull: a cross, plus or asterisk, and an outline broken
//          where anti-aliasing left its coverage under the threshold.
// Out:  the mask with those insides set, and how many holes, bars and hulls were filled.
// Cost: linear in the box: one labelling of the unset pixels, a distance map, one pass per rule;
// the
//       hull of a small piece n log n in its pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/series_mask.h"

namespace plotsift::analysis {

struct Outline_fill {
  std::vector<std::uint8_t> bits;
  int holes = 0;
  int bars = 0;
  int hulls = 0;
  bool any() const { return holes + bars + hulls > 0; }
};

Outline_fill fill_outlines(const Series_mask& mask, double largest_marker);

// The largest marker side for a plot of this box: an eighth of its shorter side, larger
// than any marker people draw, smaller than the bars and loops of a series.
double largest_marker_side(const Pixel_box& plot);

}  // namespace plotsift::analysis
