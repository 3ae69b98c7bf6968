// Where the data of a chart lies: the background, the plot area, its gridlines and the
// legend box.
// In: an RGBA view. The background is the most frequent colour of the image. Spines and
// gridlines are line bands at least a quarter of the image long and at least 0.6 of the
// longest band of their direction; the plot area is the
// box they span (the spines, or without spines the extent of the gridlines), the whole
// image when there are none. inner is the plot area without the spines themselves;
// plot_palette the palette of inner (its counts taken from the whole image's).
// Gridlines are the bands strictly inside. The legend is a rectangle of four short thin
// lines of one colour (its frame), inside or outside the plot area; none when no frame
// is found.
// Cost: three scans of the image (colours, rows, columns; spines, gridlines and frame
// sides are read in the same scans) and a sort of the frame candidates.
#pragma once

#include <optional>
#include <vector>

#include "analysis/blend.h"
#include "analysis/line_bands.h"
#include "analysis/palette.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Pixel_box;

struct Chart_layout {
  Rgb background;
  Pixel_box plot_area;
  Pixel_box inner;
  bool framed = false;  // the plot area comes from lines, not the whole image
  std::vector<Line_band> gridlines;
  std::vector<Line_band> spines;
  std::optional<Pixel_box> legend;
  Palette plot_palette;  // the palette of the inner box
};

Chart_layout find_chart_layout(const raster::Rgba_view& image);

}  // namespace plotsift::analysis
