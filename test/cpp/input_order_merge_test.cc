#include "grouping/input_order_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace plotsift {
namespace {

struct Find {
  double x;
  int32_t pixel;
};

// Finds laid out as `runs` runs, each in input order, of the pixels 0 .. count - 1 dealt
// out at random, behind `before` members that must stay where they are.
std::vector<Find> dealt(std::mt19937_64& rng, std::size_t count, std::size_t runs,
                        std::size_t before) {
  std::vector<std::vector<Find>> piles(runs);
  for (std::size_t pixel = 0; pixel < count; ++pixel)
    piles[rng() % runs].push_back({static_cast<double>(pixel) / 2, static_cast<int32_t>(pixel)});
  std::vector<Find> members;
  for (std::size_t k = 0; k < before; ++k)
    members.push_back({-1.0, static_cast<int32_t>(count + k)});
  for (const auto& pile : piles) members.insert(members.end(), pile.begin(), pile.end());
  return members;
}

bool in_input_order(const std::vector<Find>& members, std::size_t before) {
  for (std::size_t k = 0; k < members.size(); ++k) {
    const Find& member = members[k];
    if (k < before) {
      if (member.x != -1.0) return false;
      continue;
    }
    if (member.pixel != static_cast<int32_t>(k - before)) return false;
    if (member.x != static_cast<double>(member.pixel) / 2) return false;
  }
  return true;
}

// Counts on both sides of the change from merging runs to counting passes (2^16 finds,
// 8 runs), and one scratch reused across queries of different sizes.
TEST(InputOrderMerge, PutsRunsOfFindsBackIntoInputOrder) {
  const struct {
    std::string name;
    std::size_t count, runs, before;
  } cases[] = {
      {"no finds", 0, 1, 3},
      {"one find", 1, 1, 0},
      {"one run", 50, 1, 2},
      {"two interleaved runs", 1000, 2, 1},
      {"nine cells", 400, 9, 0},
      {"one find per run", 300, 300, 5},
      {"many finds in 8 runs", 70000, 8, 1},
      {"many finds in 9 runs, counted", 70000, 9, 1},
      {"many finds one per run, counted", 70000, 70000, 0},
      {"just under the counted size", 65535, 5000, 2},
  };
  std::mt19937_64 rng(20261218);
  Input_order_merge<Find> merge;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Find> members = dealt(rng, c.count, c.runs, c.before);
    merge(members, c.before);
    EXPECT_TRUE(in_input_order(members, c.before));
  }
}

TEST(InputOrderMerge, TakesPlainIndexesToo) {
  std::vector<int32_t> pixels{7, 2, 3, 9, 0, 1, 5};
  Input_order_merge<int32_t> merge;
  merge(pixels, 1);
  EXPECT_EQ(pixels, (std::vector<int32_t>{7, 0, 1, 2, 3, 5, 9}));
}

}  // namespace
}  // namespace plotsift
