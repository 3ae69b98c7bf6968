// How far a scanned or photographed chart is turned: the angle at which the frame, the tick
// marks, the gridlines and the rows of text line up with the image's rows and columns.
// In:   an RGBA view; where it shows through, its background is the image's most
//       frequent colour, as the layout takes it.
// Out:  { degrees, page }: degrees the chart is turned counter-clockwise as seen (y
//       down), within +-k_largest_skew; turning the image by -degrees makes it upright. 0
//       when the chart is upright to within a pixel across its lines, or nothing lines up.
//       The upright coordinates of a pixel at (dx, dy) from the image centre are
//       (dx cos a - dy sin a, dx sin a + dy cos a). page: the colour of the image's
//       border, which the corners uncovered by turning the image upright take.
// Cost: a bounded sample of about a quarter of a million pixels (every one of a small image;
//       every stride-th row and column of a large one) read twice to gather the grey
//       edges, then each gathered edge once for each trial angle: about 90 coarse trials
//       on binned rows, and a few dozen fine ones. An image with transparent pixels costs
//       one pass more, for its background.
#pragma once

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::axes {

// Scans and photos are squared up by hand to within a few degrees; a chart turned further
// is drawn so (a turned inset), not skewed.
constexpr double k_largest_skew = 5;

inline double radians_of(double degrees) { return degrees * 3.14159265358979323846 / 180; }

struct Frame_skew {
  double degrees = 0;
  raster::Rgb page;  // the colour of the image's border
};

Frame_skew find_frame_skew(const raster::Rgba_view& image);

}  // namespace plotsift::axes
