#include "raster/color_selection.h"

namespace plotsift::raster {

Selection select_color(const Rgba_view& image, Rgb color, double tolerance, Pixel_box box,
                       std::size_t max_selected) {
  Selection found;
  box = clipped(box, image);
  if (box.empty()) return found;
  // Squared distances are whole numbers, so comparing them with T * T needs no root; the
  // product is taken in double, as the comparison of the reference rule is.
  const double limit = tolerance * tolerance;
  for (int y = box.y0; y <= box.y1; ++y) {
    const std::uint8_t* at = image.pixel(box.x0, y);
    for (int x = box.x0; x <= box.x1; ++x, at += 4) {
      if (at[3] == 0) continue;
      const int dr = at[0] - color.r;
      const int dg = at[1] - color.g;
      const int db = at[2] - color.b;
      if (!(static_cast<double>(dr * dr + dg * dg + db * db) <= limit)) continue;
      if (found.xs.size() == max_selected) {
        found = Selection{};
        found.over_limit = true;
        return found;
      }
      found.xs.push_back(x);
      found.ys.push_back(y);
    }
  }
  return found;
}

}  // namespace plotsift::raster
