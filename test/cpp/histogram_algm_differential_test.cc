/*
 * Draws random pixel sets from four fixed seeds and requires the Histogram_algm pair to agree on
 * each set at every compartment test size; the first disagreement ends the test, so the closing
 * count is checked only after a full pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

TEST(HistogramAlgmDifferential, MatchesTheLiteralBarsBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {5u, 2718u, 31337u, 8675309u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 600; ++draw) {
      const Pixel_set set = random_pixels(rng, 300);
      for (const double size : compartment_test_sizes()) {
        ASSERT_TRUE(agrees(class_pair("Histogram_algm"), {set, size, 0.0}));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4 * 600 * static_cast<int>(compartment_test_sizes().size()));
}

}  // namespace
}  // namespace plotsift
