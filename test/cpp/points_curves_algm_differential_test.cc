#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "extractors/points_curves_algm.h"
#include "reference/points_curves_algm.h"
#include "support/bits.h"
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
          ASSERT_EQ(check_solid_filled(set.x, set.y, size * scale),
                    reference::check_solid_filled(set.x, set.y, size * scale))
              << as_source(set, size * scale, 0.0);
          ++compared;
        }
      }
    }
  }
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
      for (const std::string method : {"fission", "horizontal"}) {
        const Points_curves_algm fast(set.x, set.y, size, method, fraction);
        const reference::Points_curves_algm literal(set.x, set.y, size, method, fraction);
        ASSERT_TRUE(same_list(fast.x_get_points(), literal.x_get_points()) &&
                    same_list(fast.y_get_points(), literal.y_get_points()) &&
                    same_list(fast.x_get_curves(), literal.x_get_curves()) &&
                    same_list(fast.y_get_curves(), literal.y_get_curves()) &&
                    same_list(fast.x_get_points_curves(), literal.x_get_points_curves()) &&
                    same_list(fast.y_get_points_curves(), literal.y_get_points_curves()))
            << method << ": " << as_source(set, size, fraction);
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 3 * 500 * 2);
}

}  // namespace
}  // namespace plotsift
