// The pixels of a step line made ready for the step reading, which reads each column's
// mean height and is thrown by anything else in a column:
// - a short flat piece apart from the line (the sample of a key without a frame) is left
//   out: it shares columns with the line;
// - where another series runs along a level and hides it, the row is filled through the
//   other series' ink (coloured, where gridlines are grey), since one empty column stops
//   the reading from telling any steps apart;
// - beside a riser, a column holding the level and the riser's fringe keeps the run at
//   the level of the nearest column of one run;
// - pixels in no straight run along either axis (JPEG specks beside a riser) are left
//   out, unless that empties a column no fill covers.
// In:   the mask's pixels (row-major) and blobs, the other ink of the image, the shortest
//       riser and the stroke width, in pixels.
// Out:  the pixels (row-major), and how many flat pieces were left out, pixels filled and
//       specks left out.
// Cost: linear in the pixels and the hidden gaps' lengths, plus counting sorts.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/mask_shapes.h"
#include "settings/other_ink.h"

namespace plotsift::settings {

struct Step_pixels {
  Pixel_list pixels;
  std::int64_t strays = 0;
  std::int64_t filled = 0;
  std::int64_t specks = 0;
};

Step_pixels step_pixels(const Pixel_list& pixels, const std::vector<Blob_shape>& blobs,
                        const Other_ink& ink, double riser, double width);

}  // namespace plotsift::settings
