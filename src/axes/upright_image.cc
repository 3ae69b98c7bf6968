#include "axes/upright_image.h"

#include <cmath>
#include <cstddef>

#include "axes/frame_skew.h"

namespace plotsift::axes {

void upright_size(int width, int height, double degrees, int& out_width, int& out_height) {
  const double a = radians_of(degrees);
  const double c = std::abs(std::cos(a));
  const double s = std::abs(std::sin(a));
  // A hair under a whole pixel is rounding, not a pixel more of canvas.
  out_width = static_cast<int>(std::ceil(width * c + height * s - 1e-6));
  out_height = static_cast<int>(std::ceil(width * s + height * c - 1e-6));
}

Upright_image upright_image(const raster::Rgba_view& image, double degrees,
                            const analysis::Rgb& background) {
  Upright_image out;
  upright_size(image.width, image.height, degrees, out.width, out.height);
  out.data.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const double a = radians_of(degrees);
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double cx = image.width / 2.0 - 0.5;
  const double cy = image.height / 2.0 - 0.5;
  const double ux = out.width / 2.0 - 0.5;
  const double uy = out.height / 2.0 - 0.5;
  const double fill[4] = {background.r, background.g, background.b, 255};
  // A neighbour outside the source is the background, so the image's edge blends into
  // the fill as an anti-aliased edge would.
  const auto channel = [&](int x, int y, int k) -> double {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return fill[k];
    return image.pixel(x, y)[k];
  };
  std::uint8_t* at = out.data.data();
  for (int v = 0; v < out.height; ++v) {
    for (int u = 0; u < out.width; ++u, at += 4) {
      const double du = u - ux;
      const double dv = v - uy;
      const double x = cx + du * c + dv * s;
      const double y = cy - du * s + dv * c;
      const double fx = std::floor(x);
      const double fy = std::floor(y);
      const int x0 = static_cast<int>(fx);
      const int y0 = static_cast<int>(fy);
      const double tx = x - fx;
      const double ty = y - fy;
      for (int k = 0; k < 4; ++k) {
        const double top = channel(x0, y0, k) * (1 - tx) + channel(x0 + 1, y0, k) * tx;
        const double bottom = channel(x0, y0 + 1, k) * (1 - tx) + channel(x0 + 1, y0 + 1, k) * tx;
        at[k] = static_cast<std::uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
      }
    }
  }
  return out;
}

}  // namespace plotsift::axes
