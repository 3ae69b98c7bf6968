/*
 * Holds Fission_algm and reference::Fission_algm to hand-worked groups, including the order of the
 * groups and of the pixels within them. A group starts at the first pixel not yet taken and grows
 * in waves: each member in turn takes the free pixels within 1.5 times the size of it on both
 * axes, in input order. A second test mixes far and near coordinates and compares the two classes
 * with each other, as well as with a known number of groups.
 */
#include "grouping/fission_algm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "reference/fission_algm.h"
#include "support/bits.h"
#include "support/groups.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One table row. The x and y lists of groups are parallel: the same outer index names a group, and
// the same inner index names a pixel in it.
struct Fission_case {
  std::string name;
  Coordinates x, y;
  double size;
  Lists groups_x, groups_y;
};

// In the worked example, size 2 gives a reach of 3. Seed 0 takes 2; then 2 takes 5 and 4, in input
// order; then 5 takes 8, which gives 0, 2, 5, 4, 8 and leaves 30 alone. The reach is inclusive: 3
// joins 0 at size 2, but at size 1.9 the reach is 2.85 and the chain falls apart. With infinite
// size, an infinite seed takes nothing, yet a finite seed can still take that kind of pixel later.
TEST(FissionAlgm, GroupsAndTheOrderInsideThem) {
  // clang-format off
  const Fission_case cases[] = {
      {"empty input", {}, {}, 2, {}, {}},
      {"one point", {4}, {5}, 2, {{4}}, {{5}}},
      {"worked example: waves in frontier order",
       {0, 5, 2, 8, 4, 30},
       {0, 0, 0, 0, 0, 0},
       2,
       {{0, 2, 5, 4, 8}, {30}},
       {{0, 0, 0, 0, 0}, {0}}},
      {"on the bound joins", {0, 3}, {0, 0}, 2, {{0, 3}}, {{0, 0}}},
      {"past the bound splits", {0, 3.5}, {0, 0}, 2, {{0}, {3.5}}, {{0}, {0}}},
      {"diagonal neighbour", {0, 3}, {0, 3}, 2, {{0, 3}}, {{0, 3}}},
      {"chain at size 2", {0, 3, 6, 9}, {0, 0, 0, 0}, 2, {{0, 3, 6, 9}}, {{0, 0, 0, 0}}},
      {"chain broken at size 1.9",
       {0, 3, 6, 9},
       {0, 0, 0, 0},
       1.9,
       {{0}, {3}, {6}, {9}},
       {{0}, {0}, {0}, {0}}},
      // The seed's box spans two cells; its finds must still come in input order.
      {"finds from two cells in input order", {3.2, 4, 2}, {0, 0, 0}, 1, {{3.2, 4, 2}},
       {{0, 0, 0}}},
      {"seeds in input order after a group",
       {10, 0, 11, 1},
       {0, 0, 0, 0},
       1,
       {{10, 11}, {0, 1}},
       {{0, 0}, {0, 0}}},
      {"NaN coordinates never join",
       {0, nan, 1, 0.5},
       {0, 0, nan, 0},
       2,
       {{0, 0.5}, {nan}, {1}},
       {{0, 0}, {0}, {nan}}},
      {"size 0 joins equal points only, -0 with +0",
       {1, 2, 1, 1, -0.0, 0},
       {0, 0, 0, 1, 0, 0},
       0,
       {{1, 1}, {2}, {1}, {-0.0, 0}},
       {{0, 0}, {0}, {1}, {0, 0}}},
      {"NaN size keeps duplicates apart", {1, 1}, {1, 1}, nan, {{1}, {1}}, {{1}, {1}}},
      {"negative size keeps duplicates apart", {1, 1}, {1, 1}, -1, {{1}, {1}}, {{1}, {1}}},
      {"negative size absorbed by huge coordinates",
       {1e300, 1e300},
       {1e300, 1e300},
       -1,
       {{1e300, 1e300}},
       {{1e300, 1e300}}},
      {"equal infinities join, finite pixels stay out",
       {inf, 0, inf, -inf},
       {0, 0, 1, 0},
       1,
       {{inf, inf}, {0}, {-inf}},
       {{0, 1}, {0}, {0}}},
      {"infinite size takes every finite seed's world",
       {inf, 0, 5e300, inf, nan},
       {0, 0, -1e300, 7, 0},
       inf,
       {{inf}, {0, 5e300, inf}, {nan}},
       {{0}, {0, -1e300, 7}, {0}}},
      {"tiny size against huge coordinates",
       {1e20, 1e20 + 16384, 1e20},
       {0, 0, 0},
       1e-300,
       {{1e20, 1e20}, {1e20 + 16384}},
       {{0, 0}, {0}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Fission_algm fast(c.x, c.y, c.size);
    EXPECT_TRUE(same_lists(lists_of(fast.x_groups_func()), c.groups_x))
        << as_source(lists_of(fast.x_groups_func()));
    EXPECT_TRUE(same_lists(lists_of(fast.y_groups_func()), c.groups_y))
        << as_source(lists_of(fast.y_groups_func()));
    // The reference class must meet the same written-out groups, so that the comparisons made
    // against it elsewhere rest on checked behaviour.
    const reference::Fission_algm literal(c.x, c.y, c.size);
    EXPECT_TRUE(same_lists(lists_of(literal.x_groups_func()), c.groups_x))
        << as_source(lists_of(literal.x_groups_func()));
    EXPECT_TRUE(same_lists(lists_of(literal.y_groups_func()), c.groups_y))
        << as_source(lists_of(literal.y_groups_func()));
  }
}

// A few coordinates beyond the cell range are clamped into edge cells, many make the
// grid give way to the sorted index; both must group exactly: the far pixels into two
// sets of duplicates, the near ones into one grid of touching pixels.
TEST(FissionAlgm, ClampedCoordinatesAgreeWithTheLiteralGrouping) {
  for (const int far_count : {3, 40}) {
    SCOPED_TRACE(far_count);
    Coordinates x, y;
    for (int i = 0; i < 60; ++i) {
      const bool far = i < far_count;
      // The far pixels alternate between two x values 0.5 apart, far more than the reach of
      // 1.5e-4, so they form two groups. The near ones sit 1e-4 apart in rows of ten and link up
      // through their neighbours.
      x.push_back(far ? 1e12 + (i % 2) * 0.5 : (i % 10) * 1e-4);
      y.push_back(far ? -1e12 : (i / 10) * 1e-4);
    }
    const Fission_algm fast(x, y, 1e-4);
    const reference::Fission_algm literal(x, y, 1e-4);
    EXPECT_TRUE(same_lists(lists_of(fast.x_groups_func()), lists_of(literal.x_groups_func())));
    EXPECT_TRUE(same_lists(lists_of(fast.y_groups_func()), lists_of(literal.y_groups_func())));
    // Two far groups and one near group, for 3 far pixels as well as for 40. The fixed count
    // catches a mistake that both classes might share, which comparing them with each other would
    // miss.
    EXPECT_EQ(fast.x_groups_func().size(), 3u);
  }
}

}  // namespace
}  // namespace plotsift
