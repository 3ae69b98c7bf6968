/*
 * Compares the step graphs of a pair of implementations on the same input, over seeded random
 * pixel sets at a shared list of sizes and on one fixed set with a long gap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

::testing::AssertionResult same_graph(const Pixel_set& set, double size) {
  return agrees(class_pair("Step_size_graph_algm"), {set, size, 0.0});
}

TEST(StepSizeGraphAlgmDifferential, MatchesTheLiteralCornersBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {7u, 1618u, 99991u, 4242424u}) {
    // One generator feeds all 600 draws of a seed, so a failing set can only be reached by
    // replaying the draws before it.
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 600; ++draw) {
      const Pixel_set set = random_pixels(rng, 300);
      for (const double size : compartment_test_sizes()) {
        ASSERT_TRUE(same_graph(set, size));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4 * 600 * static_cast<int>(compartment_test_sizes().size()));
}

// Two pixels far apart: risers both, with a long run of empty flat compartments between.
TEST(StepSizeGraphAlgmDifferential, MatchesTheLiteralCornersOverALongGap) {
  const Pixel_set set{{0, 200000, 3}, {5, 6, 7}};
  for (const double size : {1.0, 0.7}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(same_graph(set, size));
  }
}

}  // namespace
}  // namespace plotsift
