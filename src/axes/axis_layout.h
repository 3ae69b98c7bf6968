// Everything the axes are read from: the plot frame, the tick marks along each spine, the
// boxes of the labels beside each spine and the gridlines' centres.
// In:   the chart's Ink_map.
// Out:  the frame, its gridlines, every text line outside it, then for each side (bottom,
//       left, top, right) its tick candidates and its label boxes. Which ticks are major,
//       which label belongs to which tick and what the labels say is decided above this
//       layer, where the text is read.
// Cost: a few passes over the ink map; a flood fill's byte a pixel.
#pragma once

#include <array>
#include <vector>

#include "analysis/ink_map.h"
#include "axes/gridlines.h"
#include "axes/label_boxes.h"
#include "axes/plot_frame.h"
#include "axes/tick_marks.h"

namespace plotsift::axes {

struct Axis_layout {
  Plot_frame frame;
  std::array<std::vector<Tick_mark>, 4> ticks;  // indexed by Side
  Label_boxes labels;
  Gridlines gridlines;
};

Axis_layout find_axis_layout(const Ink_map& ink);

}  // namespace plotsift::axes
