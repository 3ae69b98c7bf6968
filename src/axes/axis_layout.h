// Everything the axes are read from: the plot frame, the tick marks along each spine and the
// boxes of the labels beside each spine.
// In:   an RGBA view of the chart.
// Out:  the frame, its gridlines, every text line outside it, then for each side (bottom, left,
// top, right) its tick candidates and its
//       label boxes. Which ticks are major, which label belongs to which tick and what the
//       labels say is decided above this layer, where the text is read.
// Cost: a few passes over the pixels; memory of two bytes a pixel.
#pragma once

#include <array>
#include <vector>

#include "axes/gridlines.h"
#include "axes/label_boxes.h"
#include "axes/plot_frame.h"
#include "axes/tick_marks.h"
#include "raster/rgba_view.h"

namespace plotsift::axes {

struct Axis_layout {
  int background = 255;  // the background's luminance
  Plot_frame frame;
  std::array<std::vector<Tick_mark>, 4> ticks;  // indexed by Side
  Label_boxes labels;
  Gridlines gridlines;
};

Axis_layout find_axis_layout(const raster::Rgba_view& image);

}  // namespace plotsift::axes
