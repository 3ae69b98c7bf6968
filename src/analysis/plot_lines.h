// Where the data of a chart lies, read from its long straight lines: the plot area, its
// gridlines and spines as bands of colour, and the legend box.
// In:   an RGBA view, its Ink_map and background colour, and the height of the chart's
//       text (its tick labels; 0 when none was found). Spines and gridlines are grey
//       line bands at least a quarter of the image long and at least 0.6 of the longest
//       band of their direction; the plot area is the box they span (the spines, or
//       without spines the extent of the gridlines), the whole image when there are none.
// Out:  plot_area; inner, the plot area without the spines themselves (where the series are
//       read); the gridlines, the bands strictly inside; the spines; and the legend, a
//       rectangle of four short thin lines of one colour (its frame), inside or outside
//       the plot area, none when no frame is found; it holds a line of text with its
//       padding, so it is taller than the chart's text.
// Cost: two scans of the ink (rows, columns; spines, gridlines and frame sides are read
//       in the same scans) and a sort of the frame candidates.
#pragma once

#include <optional>
#include <vector>

#include "analysis/ink_map.h"
#include "analysis/line_bands.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Pixel_box;

struct Plot_lines {
  Pixel_box plot_area;
  Pixel_box inner;
  bool framed = false;  // the plot area comes from lines, not the whole image
  std::vector<Line_band> gridlines;
  std::vector<Line_band> spines;
  std::optional<Pixel_box> legend;
};

Plot_lines find_plot_lines(const raster::Rgba_view& image, const Ink_map& ink,
                           const Rgb& background, int text_height);

}  // namespace plotsift::analysis
