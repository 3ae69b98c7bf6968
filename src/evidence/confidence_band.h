// The shaded band of a line: a fill of the line's own colour at one opacity (alpha)
// around it, as confidence bands are drawn.
// In: the image, the plot area (inner box), its background, the line colour, the line
// width in pixels, the line's points (pixels, y down, any order) and the colours of the
// chart's other series.
// The band's opacity is the most common coverage of the line colour just beyond the line
// (between 0.12 and 0.45; none when fewer than half the points show one). From each point
// the column is walked up and down past the line, through pixels of that coverage or of
// the band's shade over a grey (a gridline under it, found by the layout or not) or over
// or under the band of another series (at an opacity of the same range); other ink
// (another line across it) is bridged for a few line widths, background ends the band
// (two rows of it: JPEG lightens a row of a flat shade now and then). An edge pixel's
// partial coverage places the edge within it; an edge hidden under a line of other ink,
// background right past it, lies at the line's middle; a band drawn with an outline ends
// at the outline's middle.
// Out: per point the rows of the band's lower edge (larger y) and upper edge, NaN where
// no band is seen; the opacity found (0 for none).
// Cost: per point, a walk as long as the band is wide, times the other colours where the
// band's shade is not over the background alone.
#pragma once

#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::evidence {

struct Band_request {
  raster::Pixel_box inner;
  raster::Rgb background;
  raster::Rgb color;
  double stroke = 1;
  std::vector<double> xs;
  std::vector<double> ys;
  std::vector<raster::Rgb> others;  // the other series' colours: their bands may overlap
};

struct Confidence_band {
  double alpha = 0;
  std::vector<double> lower;
  std::vector<double> upper;
  int points_with_band = 0;
};

Confidence_band read_confidence_band(const raster::Rgba_view& image, const Band_request& request);

}  // namespace plotsift::evidence
