// A rectangle of whole pixels of an image, both corners included: columns x0..x1 and
// rows y0..y1. A box with x0 > x1 or y0 > y1 holds no pixel.
#pragma once

#include <algorithm>

#include "raster/rgba_view.h"

namespace plotsift::raster {

struct Pixel_box {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  bool empty() const { return x0 > x1 || y0 > y1; }
  int width() const { return empty() ? 0 : x1 - x0 + 1; }
  int height() const { return empty() ? 0 : y1 - y0 + 1; }
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  // The part of the box inside a width x height image.
  Pixel_box clipped(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width - 1), std::min(y1, height - 1)};
  }
};

// The whole image.
inline Pixel_box whole_image(const Rgba_view& image) {
  return {0, 0, image.width - 1, image.height - 1};
}

}  // namespace plotsift::raster
