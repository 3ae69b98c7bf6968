#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

// Scales that move points in and out of the tree: at 1e149 some coordinates pass its
// limit and are scanned beside it, at 1e200 all are and every step is a plain scan.
constexpr double k_scales[] = {1.0, 1e-200, 1e149, 1e200};

const Class_pair& walk() { return class_pair("thinned_walk"); }

TEST(ThinnedWalkDifferential, MatchesTheLiteralWalkBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {5u, 4242u, 909090u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 300; ++draw) {
      const Pixel_set drawn = random_pixels(rng, 300);
      const double selector = test_fractions()[rng() % test_fractions().size()];
      for (const double scale : k_scales) {
        const Pixel_set set = scaled(drawn, scale);
        ASSERT_TRUE(agrees(walk(), {set, 0.0, selector}));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 3 * 300 * 4);
}

// Fewer, larger walks, so that the tree is deep and its pruning is put to work.
TEST(ThinnedWalkDifferential, MatchesTheLiteralWalkOnLargerSets) {
  std::mt19937_64 rng(271828);
  for (int draw = 0; draw < 12; ++draw) {
    const Pixel_set set = random_pixels(rng, 4000);
    ASSERT_TRUE(agrees(walk(), {set, 0.0, 0.05}));
  }
}

}  // namespace
}  // namespace plotsift
