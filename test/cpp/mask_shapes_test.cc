// The pixels left outside a few boxes, by the row sweep, against the literal test of every
// pixel against every box on seeded random lists.
#include "settings/mask_shapes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace plotsift::settings {
namespace {

Pixel_list literal_outside(const Pixel_list& pixels, const std::vector<Pixel_box>& boxes) {
  Pixel_list kept;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (!outside_boxes(pixels.xs[i], pixels.ys[i], boxes)) continue;
    kept.xs.push_back(pixels.xs[i]);
    kept.ys.push_back(pixels.ys[i]);
  }
  return kept;
}

TEST(PixelsOutside, AgreesWithTheLiteralTestOnRandomLists) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto within = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Pixels in any order, repeats allowed; boxes partly outside, empty or reversed.
    Pixel_list pixels;
    for (int i = within(0, 400); i > 0; --i) {
      pixels.xs.push_back(within(10, 70));
      pixels.ys.push_back(within(5, 50));
    }
    std::vector<Pixel_box> boxes;
    for (int k = within(0, 12); k > 0; --k) {
      const int x0 = within(0, 80);
      const int y0 = within(0, 60);
      boxes.push_back({x0, y0, x0 + within(-3, 30), y0 + within(-3, 20)});
    }
    const Pixel_list fast = pixels_outside(pixels, boxes);
    const Pixel_list literal = literal_outside(pixels, boxes);
    EXPECT_EQ(fast.xs, literal.xs);
    EXPECT_EQ(fast.ys, literal.ys);
  }
}

}  // namespace
}  // namespace plotsift::settings
