// A rectangle of whole pixels of an image, both corners included: columns x0..x1 and
// rows y0..y1. A box with x0 > x1 or y0 > y1 holds no pixel.
#pragma once

#include "raster/rgba_view.h"

namespace plotsift::raster {

struct Pixel_box {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  bool empty() const { return x0 > x1 || y0 > y1; }
};

// The whole image.
inline Pixel_box whole_image(const Rgba_view& image) {
  return {0, 0, image.width - 1, image.height - 1};
}

// The part of the box inside the image.
inline Pixel_box clipped(const Pixel_box& box, const Rgba_view& image) {
  return {box.x0 < 0 ? 0 : box.x0, box.y0 < 0 ? 0 : box.y0,
          box.x1 >= image.width ? image.width - 1 : box.x1,
          box.y1 >= image.height ? image.height - 1 : box.y1};
}

}  // namespace plotsift::raster
