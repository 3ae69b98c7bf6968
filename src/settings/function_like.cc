#include "settings/function_like.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plotsift::settings {

bool is_function_like(const Pixel_list& pixels, double stroke_width) {
  if (pixels.size() == 0) return false;
  const double first = *std::min_element(pixels.xs.begin(), pixels.xs.end());
  const double last = *std::max_element(pixels.xs.begin(), pixels.xs.end());
  const auto span = static_cast<std::size_t>(last - first) + 1;
  std::vector<double> last_y(span, NAN);
  std::vector<char> doubled(span, 0);
  const double gap = std::max(1.0, stroke_width);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto column = static_cast<std::size_t>(pixels.xs[i] - first);
    if (pixels.ys[i] - last_y[column] > gap + 1) doubled[column] = 1;
    last_y[column] = pixels.ys[i];
  }
  double stretch = 0;
  for (const char d : doubled) {
    stretch = d ? stretch + 1 : 0;
    if (stretch > 2 * gap) return false;
  }
  return true;
}

}  // namespace plotsift::settings
