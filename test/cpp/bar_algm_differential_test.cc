/*
 * Compares the fast bar extractor with its reference on random pixel sets, each tried at every
 * test size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

TEST(BarAlgmDifferential, MatchesTheLiteralBarsWithBothGroupings) {
  const Class_pair& bars = class_pair("Bar_algm");
  for (const uint64_t seed : {5u, 90210u}) {
    // Fixed seeds make a failing draw repeatable.
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 300; ++draw) {
      const Pixel_set set = random_pixels(rng, 250);
      for (const double size : test_sizes()) ASSERT_TRUE(agrees(bars, {set, size, 0.0}));
    }
  }
}

}  // namespace
}  // namespace plotsift
