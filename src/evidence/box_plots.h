// Box plots read from the ink of the plot area.
// In: the image, the plot area (inner box), its background, the gridlines (boxes and
// colours; their pixels are not ink), boxes to leave out, and optionally a
// colour: then only boxes that show it (outline, fill or median) are kept.
// Ink is every pixel that differs from the background. A box is a piece of ink with a
// body (a run of rows wider than three line widths) and whiskers (thin rows through its
// middle beyond the body), joined by the pieces that stand on its middle column: dashes of
// a dashed whisker (thin) and caps (flat). Both orientations are read; the one that finds
// more boxes with both whiskers wins (vertical on a tie). A legend needs no leaving out:
// its frame and swatches have no whiskers. The line width is the most common
// run of ink across the whiskers.
// Out: per box, in pixels: position (the body's middle across the value axis), its width, min and
// max (the whisker ends, the last rows showing the box's line colour; the body's edge without
// a whisker), q1 and q3 (the centre
// lines of the body's edges), median (the line across the body's inside that differs
// from its fill, or the edge it merges with; a body without such a line is a filled
// marker with error bars, not a box), mean (the middle of a marker inside the body, off
// the median or on it in another colour; NaN when none), outliers (compact pieces beyond the
// whiskers within the body's width; a chain of touching marks counts as area / typical mark area).
// Values are along the value axis (rows for vertical boxes, so min > max there), ordered by
// position. Cost: linear in the plot area (one mask, one labelling, per-row extents of each piece).
#pragma once

#include <optional>
#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::evidence {

struct Box_plot_request {
  raster::Pixel_box inner;
  raster::Rgb background;
  std::vector<raster::Pixel_box> gridlines;
  std::vector<raster::Rgb> gridline_colors;
  std::vector<raster::Pixel_box> left_out;
  std::optional<raster::Rgb> color;
};

struct Box_plot {
  double position;
  double width;  // the body's extent across the value axis
  double min;
  double q1;
  double median;
  double q3;
  double max;
  double mean;
  std::vector<double> outliers;
};

struct Box_plots {
  bool vertical = true;
  double stroke = 1;
  std::vector<Box_plot> boxes;
  int whiskered = 0;     // boxes with both whiskers
  int color_pixels = 0;  // pixels of the colour asked for in the boxes' bodies
};

Box_plots read_box_plots(const raster::Rgba_view& image, const Box_plot_request& request);

}  // namespace plotsift::evidence
