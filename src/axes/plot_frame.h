// The chart's frame: the spines, long straight dark strokes along the plot area's sides.
// In:   an Ink_map.
// Out:  for each side, whether a spine was found, the rows (bottom/top) or columns
//       (left/right) its stroke covers, its centre to a fraction of a pixel, and its extent
//       along the side; and the plot area's box (the spines' centres, or the extents of the
//       other spines where a side has none).
//       The bottom spine is the lowest long horizontal stroke, the top one the highest
//       other one; likewise left and right. Strokes inside are gridlines or data.
// Cost: one pass over the pixels for rows and one for columns.
#pragma once

#include "analysis/ink_map.h"
#include "raster/pixel_box.h"

namespace plotsift::axes {

using analysis::Ink_map;

struct Spine {
  bool found = false;
  double centre = 0;
  int first = 0;  // first row (column) of the stroke
  int last = 0;   // last row (column) of the stroke
  int start = 0;  // extent along the spine, inclusive
  int end = 0;
  bool fill_edge = false;  // the edge of a filled plot area, not a stroke
};

struct Plot_frame {
  Spine bottom, left, top, right;
  // The plot area's box, inclusive, in pixels; empty (x0 > x1 and y0 > y1) when no spine
  // was found or the spines enclose no box.
  raster::Pixel_box box;
};

Plot_frame find_plot_frame(const Ink_map& ink);

}  // namespace plotsift::axes
