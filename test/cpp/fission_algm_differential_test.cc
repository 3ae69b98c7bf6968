/*
 * Feeds seeded random pixel sets to both sides of the Fission_algm class pair and requires
 * agreement for each size tried. One test covers ordinary coordinates with the shared list of
 * sizes; the other shifts and scales each drawn set to where doubles run out of precision or
 * range. The fixed seeds make a failure repeatable, and ASSERT_TRUE ends the test at the first
 * disagreement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

const Class_pair& fission() { return class_pair("Fission_algm"); }

// Moves x and y in opposite directions from the offset, so one transform reaches large coordinates
// of both signs when the offset dominates in x and the y shift is reversed.
Pixel_set moved(const Pixel_set& set, double offset, double scale) {
  Pixel_set result = set;
  for (double& v : result.x) v = offset + v * scale;
  for (double& v : result.y) v = offset - v * scale;
  return result;
}

TEST(FissionAlgmDifferential, MatchesTheLiteralGroupingOnEveryTestSize) {
  for (const uint64_t seed : {11u, 2024u, 65537u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 400; ++draw) {
      const Pixel_set set = random_pixels(rng, 250);
      for (const double size : test_sizes()) ASSERT_TRUE(agrees(fission(), {set, size, 0.0}));
    }
  }
}

// Sides that overflow, underflow or vanish, and coordinates far beyond the cell range,
// where the grid clamps a few pixels or gives way to the sorted index.
TEST(FissionAlgmDifferential, MatchesTheLiteralGroupingAtExtremeScales) {
  // At 1e17 neighbouring doubles are 16 apart, so nearby pixels can collapse into duplicates; at
  // 1e12 the spacing of about 1.2e-4 is close to the scale of 1e-4.
  const double sizes[] = {1e-300, 5e-324, 1e300, inf, -inf, -0.0, 1e-4};
  const struct {
    double offset, scale;
  } moves[] = {{0, 1}, {1e17, 1}, {1e12, 1e-4}, {0, 1e-310}, {1.7e308, 1e306}};
  std::mt19937_64 rng(4242);
  for (int draw = 0; draw < 150; ++draw) {
    const Pixel_set drawn = random_pixels(rng, 200);
    for (const auto& move : moves) {
      const Pixel_set set = moved(drawn, move.offset, move.scale);
      for (const double size : sizes) ASSERT_TRUE(agrees(fission(), {set, size, 0.0}));
      // The fixed sizes ignore the move, so this one, equal to the scale, keeps the size in
      // proportion to the distances between the pixels.
      ASSERT_TRUE(agrees(fission(), {set, move.scale, 0.0}));
    }
  }
}

}  // namespace
}  // namespace plotsift
