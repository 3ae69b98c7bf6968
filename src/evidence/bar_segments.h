// The segments of stacked bars: where each bar of one colour ends below.
// In: the image, the plot area (inner box), its background, the bars' colour and a point
// of each bar: its middle column and a row inside it (the top, or the centroid of a
// segment that was traced as a mark).
// Out: per bar the borders of its top and bottom edges (past its first and last row of
// the colour along the middle column, or a column a sixth of the bar's width beside it
// where an error bar covers the middle; a line of another ink up to two pixels thick, such
// as an edge between segments, is crossed), and how many bars touch a bar of another
// colour (a segment above or below them across their width): a stacked bar.
// Cost: per bar, a walk down its middle column and two probes.
#pragma once

#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::evidence {

struct Segment_request {
  raster::Pixel_box inner;
  raster::Rgb background;
  raster::Rgb color;
  std::vector<double> xs;
  std::vector<double> ys;
};

struct Bar_segments {
  std::vector<double> tops;
  std::vector<double> bottoms;
  int stacked = 0;
};

Bar_segments read_bar_segments(const raster::Rgba_view& image, const Segment_request& request);

}  // namespace plotsift::evidence
