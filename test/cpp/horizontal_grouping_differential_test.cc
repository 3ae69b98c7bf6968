#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

::testing::AssertionResult same_as_literal(const Pixel_set& set, double size) {
  return agrees(class_pair("Horizontal_grouping_algm"), {set, size, 0.0});
}

// A chart drawn on a grid whose pixel step is the size (so runs form even for
// fractional sizes, subject to rounding), scanned row by row: filled rectangles
// standing for markers and bars side by side, and thick diagonal strokes; some rows
// scanned right to left, some pixels dropped or doubled.
Pixel_set row_major_chart(std::mt19937_64& rng, double size) {
  const double step = std::isfinite(size) && size > 0.0 && rng() % 4 != 0 ? size : 1.0;
  const double x0 = static_cast<double>(rng() % 7) * 0.25;
  const int width = 8 + static_cast<int>(rng() % 60);
  const int height = 4 + static_cast<int>(rng() % 30);
  std::vector<std::vector<char>> on(height, std::vector<char>(width, 0));
  const int shapes = 1 + static_cast<int>(rng() % 8);
  for (int s = 0; s < shapes; ++s) {
    const int left = static_cast<int>(rng() % width), top = static_cast<int>(rng() % height);
    const int w = 1 + static_cast<int>(rng() % 8), h = 1 + static_cast<int>(rng() % 12);
    const bool stroke = rng() % 3 == 0;
    for (int r = 0; r < h && top + r < height; ++r)
      for (int c = 0; c < w; ++c) {
        const int col = left + c + (stroke ? r : 0);
        if (col < width) on[top + r][col] = 1;
      }
  }
  Pixel_set set;
  for (int r = 0; r < height; ++r) {
    const bool backwards = rng() % 10 == 0;
    for (int i = 0; i < width && set.x.size() < 300; ++i) {
      const int c = backwards ? width - 1 - i : i;
      if (!on[r][c] || rng() % 40 == 0) continue;
      const int copies = rng() % 50 == 0 ? 2 : 1;
      for (int k = 0; k < copies; ++k) {
        set.x.push_back(x0 + c * step);
        set.y.push_back(r * step);
      }
    }
  }
  return set;
}

constexpr int k_seeds = 1500;

TEST(HorizontalGroupingDifferential, RandomPixelSetsMatchTheLiteralScan) {
  for (int seed = 0; seed < k_seeds; ++seed) {
    std::mt19937_64 rng(0x9e3779b97f4a7c15ULL + seed);
    const Pixel_set set = random_pixels(rng, 300);
    for (const double size : test_sizes())
      ASSERT_TRUE(same_as_literal(set, size)) << "seed " << seed;
  }
}

TEST(HorizontalGroupingDifferential, RowMajorChartsMatchTheLiteralScan) {
  for (int seed = 0; seed < k_seeds; ++seed) {
    for (const double size : test_sizes()) {
      std::mt19937_64 rng(0x2545f4914f6cdd1dULL + seed);
      const Pixel_set set = row_major_chart(rng, size);
      ASSERT_TRUE(same_as_literal(set, size)) << "seed " << seed;
    }
  }
}

// Larger charts in random order, at the chart's pitch and ten times it: deep k-d trees of
// runs, and references whose rows take in many others.
TEST(HorizontalGroupingDifferential, ShuffledChartsMatchTheLiteralScan) {
  for (int seed = 0; seed < 40; ++seed) {
    std::mt19937_64 rng(0x6a09e667f3bcc909ULL + seed);
    Pixel_set set = row_major_chart(rng, 1.0);
    for (int copy = 0; copy < 6; ++copy) {
      const Pixel_set more = row_major_chart(rng, 1.0);
      for (std::size_t i = 0; i < more.x.size(); ++i) {
        set.x.push_back(more.x[i] + 70.0 * copy);
        set.y.push_back(more.y[i]);
      }
    }
    const Pixel_set mixed = shuffled(set, rng);
    for (const double size : {1.0, 10.0})
      ASSERT_TRUE(same_as_literal(mixed, size)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace plotsift
