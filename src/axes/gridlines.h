// Gridlines inside the plot area: straight grey lines across most of it, lighter or darker
// than its background, that stand for the ticks on charts drawn without tick marks.
// In:   an Ink_map and the Plot_frame.
// Out:  the centres, to a fraction of a pixel (weighted by the contrast with the plot's
//       background), of the vertical gridlines (x positions) and of the horizontal ones
//       (y positions), each in increasing order.
// Cost: one pass over the plot area.
#pragma once

#include <vector>

#include "analysis/ink_map.h"
#include "axes/plot_frame.h"

namespace plotsift::axes {

struct Gridlines {
  std::vector<double> vertical;
  std::vector<double> horizontal;
};

Gridlines find_gridlines(const Ink_map& ink, const Plot_frame& frame);

}  // namespace plotsift::axes
