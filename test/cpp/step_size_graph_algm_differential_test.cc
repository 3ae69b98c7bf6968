#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "extractors/step_size_graph_algm.h"
#include "reference/step_size_graph_algm.h"
#include "support/bits.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

std::vector<double> sizes() {
  std::vector<double> result = test_sizes();
  result.push_back(3.9);
  return result;
}

bool same_graph(const Pixel_set& set, double size) {
  const Step_size_graph_algm fast(set.x, set.y, size);
  const reference::Step_size_graph_algm literal(set.x, set.y, size);
  return same_list(fast.x_step_func(), literal.x_step_func()) &&
         same_list(fast.y_step_func(), literal.y_step_func());
}

TEST(StepSizeGraphAlgmDifferential, MatchesTheLiteralCornersBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {7u, 1618u, 99991u, 4242424u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 600; ++draw) {
      const Pixel_set set = random_pixels(rng, 300);
      for (const double size : sizes()) {
        try {
          ASSERT_TRUE(same_graph(set, size)) << as_source(set, size, 0.0);
        } catch (const std::range_error&) {
          ASSERT_THROW(reference::Step_size_graph_algm(set.x, set.y, size), std::range_error)
              << as_source(set, size, 0.0);
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4 * 600 * static_cast<int>(sizes().size()));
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
