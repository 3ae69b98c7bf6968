#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

// Scales that move the radius across the grid's limits: tiny radii and huge
// coordinates fall back to the plain scan, the rest use the grid.
constexpr double k_scales[] = {1.0, 3e-7, 1e-200, 1e95, 1e99};

const Class_pair& clusters() { return class_pair("Cluster_algm"); }

TEST(ClusterAlgmDifferential, MatchesTheLiteralPassesBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {3u, 1009u, 77777u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 300; ++draw) {
      const Pixel_set drawn = random_pixels(rng, 300);
      const double fraction = test_fractions()[rng() % test_fractions().size()];
      for (const double scale : k_scales) {
        ASSERT_TRUE(agrees(clusters(), {scaled(drawn, scale), 0.0, fraction}));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 3 * 300 * 5);
}

// Fewer, larger clouds with small fractions: many passes through a many-cell grid.
TEST(ClusterAlgmDifferential, MatchesTheLiteralPassesOnLargerSets) {
  std::mt19937_64 rng(161803);
  for (int draw = 0; draw < 12; ++draw) {
    const Pixel_set set = random_pixels(rng, 4000);
    for (const double fraction : {0.002, 0.05})
      ASSERT_TRUE(agrees(clusters(), {set, 0.0, fraction}));
  }
}

// Large clusters far from the origin: many grid cells lie wholly inside or outside the
// radius, and the box tests round at coordinates up to 2^32 times the radius.
TEST(ClusterAlgmDifferential, MatchesTheLiteralPassesFarFromTheOrigin) {
  std::mt19937_64 rng(314159);
  const double offsets[] = {0x1p31, -3e9, 1e12, 0x1p40 + 0.5};
  int compared = 0;
  for (int draw = 0; draw < 200; ++draw) {
    Pixel_set set = random_pixels(rng, 600);
    const double offset = offsets[rng() % 4];
    for (double& v : set.x) v += offset;
    for (double& v : set.y) v -= offset;
    for (const double fraction : {0.05, 0.5, 1.0}) {
      ASSERT_TRUE(agrees(clusters(), {set, 0.0, fraction}));
      ++compared;
    }
  }
  EXPECT_EQ(compared, 200 * 3);
}

}  // namespace
}  // namespace plotsift
