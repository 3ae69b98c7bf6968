// What the series of a chart are read against, as the chart's layout found it: the plot's
// background and the image's, the gridlines' and spines' colours, the plot area's inks,
// the legend box and the inner plot box, and whether the image went through JPEG.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/palette.h"
#include "raster/pixel_box.h"
#include "raster/rgb.h"

namespace plotsift::chart {

struct Series_scene {
  raster::Rgb plot_background;
  raster::Rgb page_background;
  std::vector<raster::Rgb> gridlines;
  std::vector<raster::Rgb> spines;
  std::vector<analysis::Ink> inks;  // the plot area's, greys included
  std::optional<raster::Pixel_box> legend;
  raster::Pixel_box inner;
  bool jpeg = false;
};

// How one series is selected: the fixed radius of a tolerance, or the colour model of the
// scene; the box read (the inner plot box when none), boxes left out, the legend read too
// (a legend swatch) and short occlusions bridged.
struct Series_selection {
  std::optional<double> tolerance;
  std::optional<raster::Pixel_box> box;
  std::vector<raster::Pixel_box> left_out;
  bool keep_legend = false;
  bool bridge = true;
  std::size_t max_selected = std::numeric_limits<std::size_t>::max();  // series pixels at most
};

}  // namespace plotsift::chart
