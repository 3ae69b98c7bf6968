#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "extractors/histogram_algm.h"
#include "reference/histogram_algm.h"
#include "support/bits.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

std::vector<double> sizes() {
  std::vector<double> result = test_sizes();
  result.push_back(3.9);
  return result;
}

TEST(HistogramAlgmDifferential, MatchesTheLiteralBarsBitForBit) {
  int compared = 0;
  for (const uint64_t seed : {5u, 2718u, 31337u, 8675309u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 600; ++draw) {
      const Pixel_set set = random_pixels(rng, 300);
      for (const double size : sizes()) {
        try {
          const Histogram_algm fast(set.x, set.y, size);
          const reference::Histogram_algm literal(set.x, set.y, size);
          ASSERT_TRUE(same_list(fast.x_hist_func(), literal.x_hist_func()) &&
                      same_list(fast.y_hist_func(), literal.y_hist_func()))
              << as_source(set, size, 0.0);
        } catch (const std::range_error&) {
          ASSERT_THROW(reference::Histogram_algm(set.x, set.y, size), std::range_error)
              << as_source(set, size, 0.0);
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 4 * 600 * static_cast<int>(sizes().size()));
}

}  // namespace
}  // namespace plotsift
