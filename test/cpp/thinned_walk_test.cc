#include "extractors/thinned_walk.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Walk_case {
  std::string name;
  Coordinates x;
  Coordinates y;
  double selector;
  Coordinates kept_x;
  Coordinates kept_y;
};

Coordinates line_of_twenty() {
  Coordinates x;
  for (int i = 0; i < 20; ++i) x.push_back(i);
  return x;
}

void expect_walk(const Walk_case& c) {
  SCOPED_TRACE(c.name);
  const Groups kept = thinned_walk(c.x, c.y, c.selector);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(same_list(kept[0].array(), c.kept_x)) << as_source(kept[0].array());
  EXPECT_TRUE(same_list(kept[1].array(), c.kept_y)) << as_source(kept[1].array());
}

TEST(ThinnedWalk, WalksToTheNearestUnvisitedPoint) {
  const Walk_case cases[] = {
      {"nearer first, not input order", {0, 10, 1}, {0, 0, 0}, 0.05, {0, 1, 10}, {0, 0, 0}},
      {"equal distances go to the earlier point",
       {0, -1, 1},
       {0, 0, 0},
       0.05,
       {0, -1, 1},
       {0, 0, 0}},
      {"distance from the point visited last",
       {0, 3, 5, 1.5},
       {0, 0, 0, 2},
       0.05,
       {0, 1.5, 3, 5},
       {0, 2, 0, 0}},
      {"a single point", {4}, {-2}, 0.055, {4}, {-2}},
      // From (0,0) the first unvisited point, at distance 5, is a number, so the NaN is
      // passed over until it is the last one left.
      {"NaN distances are never the smallest",
       {0, 5, nan, 1, 2},
       {0, 0, 0, 0, 0},
       0.05,
       {0, 1, 2, 5, nan},
       {0, 0, 0, 0, 0}},
      // (NaN,0) is the first unvisited point and its distance is NaN, so it is next; from
      // it every distance is NaN, so the walk goes on in input order.
      {"a NaN first unvisited point is taken at once",
       {0, nan, 3, 1},
       {0, 0, 0, 0},
       0.05,
       {0, nan, 3, 1},
       {0, 0, 0, 0}},
      // From (inf,0): (0,0) and (1,0) are at inf, (inf,5) at NaN; the earliest inf wins.
      {"infinite coordinates",
       {inf, 0, inf, 1},
       {0, 0, 5, 0},
       0.05,
       {inf, 0, 1, inf},
       {0, 0, 0, 5}},
      {"an infinite first unvisited point at NaN is next",
       {inf, inf, 0},
       {0, 5, 0},
       0.05,
       {inf, inf, 0},
       {0, 5, 0}},
  };
  for (const auto& c : cases) expect_walk(c);
}

TEST(ThinnedWalk, SelectorPicksEveryDthVisit) {
  const Coordinates x = line_of_twenty();
  const Coordinates y(20, 0.0);
  const Walk_case cases[] = {
      {"0.05 keeps all", x, y, 0.05, x, y},
      {"0.051 keeps every 2nd",
       x,
       y,
       0.051,
       {0, 2, 4, 6, 8, 10, 12, 14, 16, 18},
       Coordinates(10, 0.0)},
      {"0.052 keeps every 4th", x, y, 0.052, {0, 4, 8, 12, 16}, Coordinates(5, 0.0)},
      {"0.053 keeps every 8th", x, y, 0.053, {0, 8, 16}, {0, 0, 0}},
      {"0.054 keeps every 8th too", x, y, 0.054, {0, 8, 16}, {0, 0, 0}},
      {"0.055 keeps every 16th", x, y, 0.055, {0, 16}, {0, 0}},
      {"0.051 on a walk out of input order", {0, 10, 1}, {0, 0, 0}, 0.051, {0, 10}, {0, 0}},
      {"0.1 keeps nothing", x, y, 0.1, {}, {}},
      {"the nearest double to 0.05 only", x, y, 0.05000000000000001, {}, {}},
      {"NaN keeps nothing", x, y, nan, {}, {}},
  };
  for (const auto& c : cases) expect_walk(c);
}

TEST(ThinnedWalk, EmptyInputIsOneGroupHoldingNaN) {
  const Groups kept = thinned_walk({}, {}, 0.05);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(same_list(kept[0].array(), {nan}));
}

}  // namespace
}  // namespace plotsift
