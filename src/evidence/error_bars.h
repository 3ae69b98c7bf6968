// Error bars on markers, on bars and on the markers of a line.
// In: the image, the plot area (inner box), its background, the series colour, the line
// width of the chart in pixels (0: measured across the upper whiskers), and the centres: the marker
// centres, or for bars each bar's (middle, top). Pixel coordinates, y grows downward. Out: per
// centre the whisker ends, lower / upper (rows, larger y = lower value) and left / right (columns),
// NaN where that whisker is not drawn; the whiskers' colour (the series colour, or the ink found
// beyond the markers: black, grey). A whisker is a straight stroke along the centre's column (or
// row), no wider than two line widths half way, that leaves the marker by more than two line widths
// and ends on background; strokes that go on sideways past their end (a line through the marker)
// are not whiskers. Caps are part of the stroke; an occluder (another series' marker) may hide a
// stretch as long as a marker, background no more than half a line width. Cost: per centre, walks
// as long as its whiskers times a band a few pixels wide.
#pragma once

#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::evidence {

struct Error_bar_request {
  raster::Pixel_box inner;
  raster::Rgb background;
  raster::Rgb color;
  double stroke = 0;
  bool on_bars = false;
  std::vector<double> xs;
  std::vector<double> ys;
};

struct Error_bar {
  double lower;
  double upper;
  double left;
  double right;
};

struct Error_bars {
  std::vector<Error_bar> bars;
  raster::Rgb color;
  int vertical = 0;    // centres with a vertical whisker
  int horizontal = 0;  // centres with a horizontal whisker
};

Error_bars read_error_bars(const raster::Rgba_view& image, const Error_bar_request& request);

}  // namespace plotsift::evidence
