// Whether a pixel of an image is ink other than the plot's background: what may hide a
// series (a gridline, another series) as opposed to a gap in it. Transparent pixels and
// pixels outside the image are not ink.
// In:   an RGBA view and the plot background. Cost: constant a pixel.
#pragma once

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::settings {

class Other_ink {
 public:
  Other_ink(const raster::Rgba_view& image, const raster::Rgb& background)
      : image(image), background(background) {}

  bool at(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    const std::uint8_t* pixel = image.pixel(x, y);
    if (pixel[3] == 0) return false;
    const double dr = pixel[0] - background.r;
    const double dg = pixel[1] - background.g;
    const double db = pixel[2] - background.b;
    return dr * dr + dg * dg + db * db > k_limit * k_limit;
  }

  const raster::Rgba_view& view() const { return image; }

 private:
  // Farther than this from the background in RGB is ink: JPEG noise on a plain
  // background stays within it.
  static constexpr double k_limit = 20;

  raster::Rgba_view image;
  raster::Rgb background;
};

}  // namespace plotsift::settings
