#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

const Class_pair& compartments() { return class_pair("Vertical_compartments"); }

TEST(VerticalCompartmentsDifferential, MatchesTheLiteralScanBitForBit) {
  int compared = 0, refused = 0;
  for (const uint64_t seed : {11u, 4099u, 65537u, 900001u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 600; ++draw) {
      const Pixel_set set = random_pixels(rng, 300);
      for (const double size : compartment_test_sizes()) {
        // A refusal counts when both refuse: the literal walk checks the same count first.
        const Comparison comparison = compare(compartments(), {set, size, 0.0});
        ASSERT_EQ(comparison.verdict, Verdict::same) << comparison.report;
        refused += comparison.refused ? 1 : 0;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4 * 600 * static_cast<int>(compartment_test_sizes().size()));
  EXPECT_GT(refused, 0);
}

// Pixels on a grid of unit 2^e with a size of a few units, the case where every bound
// is exact and compartments are counted: offsets near zero, negative, and close to 2^52
// units (where exactness ends and sorting takes over), a few pixels off the grid,
// some on shared bounds, and now and then a NaN y that keeps the walk going.
Pixel_set dyadic_pixels(std::mt19937_64& rng, double unit, double offset) {
  Pixel_set set;
  const int pixels = 1 + static_cast<int>(rng() % 200);
  const int span = 1 + static_cast<int>(rng() % 300);
  for (int i = 0; i < pixels; ++i) {
    double x = offset + static_cast<double>(rng() % span) * unit;
    if (rng() % 10 == 0) x += unit / 3;
    set.x.push_back(x);
    set.y.push_back(static_cast<double>(rng() % 50));
  }
  if (rng() % 6 == 0) set.y[rng() % set.y.size()] = std::numeric_limits<double>::quiet_NaN();
  return set;
}

TEST(VerticalCompartmentsDifferential, MatchesTheLiteralScanOnDyadicPixels) {
  std::mt19937_64 rng(271828);
  const int exponents[] = {-1060, -40, -3, 0, 5, 900};
  const double units_per_size[] = {1, 2, 3, 7, 12};
  int compared = 0;
  for (int draw = 0; draw < 1500; ++draw) {
    const double unit = std::ldexp(1.0, exponents[rng() % 6]);
    const double units = rng() % 4 == 0 ? std::ldexp(1.0, 52) - static_cast<double>(rng() % 400)
                                        : static_cast<double>(rng() % 2000);
    const double offset = (rng() % 2 ? -units : units) * unit;
    const Pixel_set set = dyadic_pixels(rng, unit, offset);
    const double size = units_per_size[rng() % 5] * unit;
    ASSERT_TRUE(agrees(compartments(), {set, size, 0.0}));
    ++compared;
  }
  EXPECT_EQ(compared, 1500);
}

}  // namespace
}  // namespace plotsift
