// Whether a line gives one y per x, the test that lists an automatic line reading along x.
#include "settings/function_like.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plotsift::settings {
namespace {

// A stroke `width` px thick along the y values f gives each x in [0, 200), row-major.
Pixel_list stroke(const std::function<std::vector<double>(int)>& f, int width) {
  std::vector<std::pair<double, double>> pixels;  // (y, x)
  for (int x = 0; x < 200; ++x) {
    for (const double y0 : f(x)) {
      for (int dy = 0; dy < width; ++dy) pixels.emplace_back(std::floor(y0 + 0.5) + dy, x);
    }
  }
  std::sort(pixels.begin(), pixels.end());
  Pixel_list out;
  for (const auto& [y, x] : pixels) {
    out.xs.push_back(x);
    out.ys.push_back(y);
  }
  return out;
}

struct Shape {
  std::string name;
  std::function<std::vector<double>(int)> f;
  bool function_like;
};

TEST(FunctionLike, OneRunAColumnAllowsPeaksAndSpecks) {
  const std::vector<Shape> shapes = {
      {"a wave", [](int x) { return std::vector<double>{100 + 40 * std::sin(x / 15.0)}; }, true},
      // Each flank 20 px a column: the tip's columns hold both flanks for about a width.
      {"a sharp peak", [](int x) { return std::vector<double>{20.0 * std::abs(x - 100)}; }, true},
      {"a stray speck above the line",
       [](int x) {
         return x == 50 ? std::vector<double>{20, 100} : std::vector<double>{100};
       },
       true},
      {"a loop back over x",
       [](int x) {
         return x < 150 ? std::vector<double>{100}
                        : std::vector<double>{100.0 - (x - 150), 100.0 + (x - 150)};
       },
       false},
      {"two lines of one colour",
       [](int) {
         return std::vector<double>{60, 140};
       },
       false},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    EXPECT_EQ(is_function_like(stroke(shape.f, 3), 3), shape.function_like);
  }
  EXPECT_FALSE(is_function_like({}, 3));
}

}  // namespace
}  // namespace plotsift::settings
