// The boxes of the tick labels beside each spine.
// In:   an Ink_map and the Plot_frame.
// Out:  every text line outside the plot area, and for each side the boxes (inclusive pixel bounds)
// of the text lines nearest to that
//       spine outside the plot area, in order along the spine: below the bottom spine, left
//       of the left one, above the top one, right of the right one. A text line is a run of
//       glyphs (8-connected ink) that overlap vertically with gaps under half a glyph's
//       height; the axis title and the chart title lie farther out and are left aside.
// Cost: one flood fill over the image; merging is quadratic in the glyphs outside the
//       plot area (a few hundred on a chart).
#pragma once

#include <array>
#include <vector>

#include "analysis/ink_map.h"
#include "axes/plot_frame.h"

namespace plotsift::axes {

using raster::Pixel_box;

// Indexed by Side: bottom, left, top, right.
using Side_boxes = std::array<std::vector<Pixel_box>, 4>;

struct Label_boxes {
  Side_boxes sides;
  std::vector<Pixel_box> lines;  // every text line outside the plot area, left to right
};

Label_boxes find_label_boxes(const Ink_map& ink, const Plot_frame& frame);

}  // namespace plotsift::axes
