/*
 * Runs random pixel sets from fixed seeds through the check_solid_filled and Points_curves_algm
 * pairs, ending a test at its first disagreement. The first test tries every test size at three
 * scales, while the second draws one size and one fraction for each set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

TEST(CheckSolidFilledDifferential, MatchesTheLiteralRowsOnEverySize) {
  int compared = 0;
  for (const uint64_t seed : {8u, 3131u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 1500; ++draw) {
      const Pixel_set set = random_pixels(rng, 60);
      if (set.x.empty()) continue;
      for (const double size : test_sizes()) {
        for (const double scale : {1.0, 1e-300, 1e300}) {
          ASSERT_TRUE(agrees(class_pair("check_solid_filled"), {set, size * scale, 0.0}));
          ++compared;
        }
      }
    }
  }
  // Empty sets are skipped above, so the exact count depends on the draws; the floor of 58800
  // keeps the test from passing with too few comparisons.
  EXPECT_GT(compared, 2 * 1400 * 21);
}

TEST(PointsCurvesAlgmDifferential, MatchesTheLiteralExtractorWithBothGroupings) {
  int compared = 0;
  for (const uint64_t seed : {13u, 2718u, 314159u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 500; ++draw) {
      const Pixel_set set = random_pixels(rng, 250);
      const double size = test_sizes()[rng() % test_sizes().size()];
      const double fraction = test_fractions()[rng() % test_fractions().size()];
      ASSERT_TRUE(agrees(class_pair("Points_curves_algm"), {set, size, fraction}));
      ++compared;
    }
  }
  EXPECT_EQ(compared, 3 * 500);
}

}  // namespace
}  // namespace plotsift
