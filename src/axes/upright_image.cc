#include "axes/upright_image.h"

#include <algorithm>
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

namespace {

// Keys' cubic convolution weights (a = -1/2) for the four taps around a sample at t in
// [0, 1) past the second: sharper than bilinear, so a thin stroke keeps its darkest shade
// (a scan's hairline is light enough already), and exact on the pixel grid.
void cubic_weights(double t, double w[4]) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  w[0] = -0.5 * t3 + t2 - 0.5 * t;
  w[1] = 1.5 * t3 - 2.5 * t2 + 1;
  w[2] = -1.5 * t3 + 2 * t2 + 0.5 * t;
  w[3] = 0.5 * t3 - 0.5 * t2;
}

}  // namespace

Upright_image upright_image(const raster::Rgba_view& image, double degrees,
                            const raster::Rgb& background) {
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
  // A tap outside the source is the background, so the image's edge blends into the fill
  // as an anti-aliased edge would.
  const auto channel = [&](int x, int y, int k) -> double {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return fill[k];
    return image.pixel(x, y)[k];
  };
  std::uint8_t* at = out.data.data();
  double wx[4];
  double wy[4];
  for (int v = 0; v < out.height; ++v) {
    for (int u = 0; u < out.width; ++u, at += 4) {
      const double du = u - ux;
      const double dv = v - uy;
      const double x = cx + du * c + dv * s;
      const double y = cy - du * s + dv * c;
      const double fx = std::floor(x);
      const double fy = std::floor(y);
      const int x0 = static_cast<int>(fx) - 1;
      const int y0 = static_cast<int>(fy) - 1;
      cubic_weights(x - fx, wx);
      cubic_weights(y - fy, wy);
      for (int k = 0; k < 4; ++k) {
        double sum = 0;
        for (int j = 0; j < 4; ++j) {
          double row = 0;
          for (int i = 0; i < 4; ++i) row += wx[i] * channel(x0 + i, y0 + j, k);
          sum += wy[j] * row;
        }
        at[k] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
      }
    }
  }
  return out;
}

}  // namespace plotsift::axes
