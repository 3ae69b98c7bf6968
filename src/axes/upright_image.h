// A turned chart made upright: the image turned by -degrees about its centre onto a canvas
// large enough to hold all of it, the corners it uncovers filled with the background.
// In:   an RGBA view, the angle find_frame_skew gave and the background colour.
// Out:  the upright image's width, height and RGBA bytes. Upright pixel (u, v) samples the
//       source by cubic convolution at c + (du cos a + dv sin a, -du sin a + dv cos a), where
//       (du, dv) is (u, v) less the upright centre (width / 2 - 0.5, height / 2 - 0.5) and c
//       the source's centre likewise; a = degrees in radians.
// Cost: sixteen source pixels read for each upright pixel; the upright image's bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::axes {

struct Upright_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> data;
};

// The upright canvas: the turned image's bounding box, rounded up to whole pixels.
void upright_size(int width, int height, double degrees, int& out_width, int& out_height);

Upright_image upright_image(const raster::Rgba_view& image, double degrees,
                            const raster::Rgb& background);

}  // namespace plotsift::axes
