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

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// Indexed by Side: bottom, left, top, right.
using Side_boxes = std::array<std::vector<Box>, 4>;

struct Label_boxes {
  Side_boxes sides;
  std::vector<Box> lines;  // every text line outside the plot area, left to right
};

Label_boxes find_label_boxes(const Ink_map& ink, const Plot_frame& frame);

}  // namespace plotsift::axes
