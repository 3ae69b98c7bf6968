#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "extractors/bar_algm.h"
#include "reference/bar_algm.h"
#include "support/bits.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

TEST(BarAlgmDifferential, MatchesTheLiteralBarsWithBothGroupings) {
  for (const uint64_t seed : {5u, 90210u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 300; ++draw) {
      const Pixel_set set = random_pixels(rng, 250);
      for (const double size : test_sizes()) {
        for (const std::string method : {"fission", "horizontal"}) {
          const Bar_algm fast(set.x, set.y, size, method);
          const reference::Bar_algm literal(set.x, set.y, size, method);
          ASSERT_TRUE(same_list(fast.x_vertical_bar(), literal.x_vertical_bar()) &&
                      same_list(fast.y_vertical_bar(), literal.y_vertical_bar()) &&
                      same_list(fast.x_horizontal_bar(), literal.x_horizontal_bar()) &&
                      same_list(fast.y_horizontal_bar(), literal.y_horizontal_bar()))
              << method << ": " << as_source(set, size, 0.0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace plotsift
