// A rectangle of whole pixels, both corners included (x0 <= x1, y0 <= y1 when not empty).
#pragma once

#include <algorithm>

namespace plotsift::analysis {

struct Pixel_box {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  bool empty() const { return x1 < x0 || y1 < y0; }
  int width() const { return empty() ? 0 : x1 - x0 + 1; }
  int height() const { return empty() ? 0 : y1 - y0 + 1; }
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  Pixel_box clipped(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width - 1), std::min(y1, height - 1)};
  }
};

}  // namespace plotsift::analysis
