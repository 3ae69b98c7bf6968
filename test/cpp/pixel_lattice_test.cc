#include "grouping/pixel_lattice.h"

#include <gtest/gtest.h>

#include <cstdint>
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
// This is 2 to the power 30, the largest magnitude the cases below accept on either axis: reach
// and -reach are usable, reach + 1 is not. Doubles hold all these whole numbers exactly.
constexpr double reach = 1073741824.0;

struct Lattice_case {
  std::string name;
  Coordinates x, y;
  double size;
  bool usable;
};

// The groups the lattice grows, seed by seed in input order, as the fission grouping asks.
void grow_all(Pixel_lattice& lattice, std::size_t count, Lists& groups_x, Lists& groups_y) {
  // Both lists are handed to every call, so the comparison relies on take_group replacing what the
  // previous group left in them.
  Coordinates group_x, group_y;
  for (std::size_t seed = 0; seed < count; ++seed) {
    // A false result means the seed starts no group, as when an earlier group has already taken
    // that pixel.
    if (!lattice.take_group(static_cast<int32_t>(seed), group_x, group_y)) continue;
    groups_x.push_back(group_x);
    groups_y.push_back(group_y);
  }
}

// Which inputs the lattice takes, and, where it does, that its groups are the literal
// grouping's bit for bit (order inside groups, duplicates, signed zeros, NaN pixels).
TEST(PixelLattice, TakesWholePixelChartsAndGroupsThemLiterally) {
  const Lattice_case cases[] = {
      {"touching pixels", {0, 1, 2, 5, 9, 8}, {0, 0, 1, 1, 0, 0}, 1, true},
      {"worked example at size 2", {0, 5, 2, 8, 4, 30}, {0, 0, 0, 0, 0, 0}, 2, true},
      {"box of 7 points at size 2 reaches 3", {0, 3, 7, 10, 3}, {0, 3, 0, -3, -4}, 2, true},
      {"negative coordinates across block edges",
       {-17, -9, -8, -7, -1, 0, 1, 7, 8, 16},
       {-8, -9, -8, -1, 0, 7, 8, 8, 9, 17},
       1,
       true},
      {"duplicates of the seed join after it in input order",
       {5, 6, 5, 5, 7, 6},
       {0, 0, 0, 0, 0, 0},
       1,
       true},
      {"-0 keeps its sign in the group", {-0.0, 1, 0, -0.0}, {0, -0.0, 0, 1}, 1, true},
      {"NaN pixels stand alone", {nan, 0, 1, 2, nan}, {0, 0, nan, 0, nan}, 1, true},
      {"only NaN pixels", {nan, nan}, {nan, 1}, 1, true},
      {"coordinates at the reach",
       {reach, reach - 1, reach - 3},
       {-reach, -reach + 1, -reach},
       1,
       true},
      {"a tiny side joins equal pixels only", {1, 1, 2, 1}, {0, 0, 0, 1}, 1e-300, true},
      {"a subnormal side whose half is zero", {1, 1, 2}, {3, 3, 3}, 5e-324, true},
      {"a side of one third of a pixel", {1, 1, 2}, {3, 3, 3}, 1.0 / 9.0, true},
      {"half pixels", {0, 0.5, 2, 1.5}, {0, 0, 0.5, -0.5}, 1, true},
      {"quarter pixels at size 10 across blocks",
       {0, 0.25, 7.75, 30, 30.25, 40.5, -12.25},
       {0, 2.75, 8, -0.5, 30, 0.25, 5},
       10,
       true},
      {"a filled square at size 10, the widest box a query may take",
       {0, 1, 2, 0, 1, 2, 45, 46},
       {0, 0, 0, 1, 1, 1, 9, 9},
       42,
       true},
      {"a coordinate finer than a sixteenth", {0, 0.03125}, {0, 0}, 1, false},
      {"a third of a pixel", {0, 1.0 / 3.0}, {0, 0}, 1, false},
      {"quarter pixels and a side above 126 steps", {0, 0.25}, {0, 0}, 10.6, false},
      {"a side whose half may be subnormal on quarter pixels", {0, 0.25}, {0, 0}, 1e-302, false},
      {"an infinite coordinate", {0, inf}, {0, 0}, 1, false},
      {"past the reach", {reach + 1, 0}, {0, 0}, 1, false},
      {"a side above 126", {0, 1}, {0, 0}, 42.1, false},
      {"size 0", {0, 0}, {0, 0}, 0, false},
      {"negative size", {0, 0}, {0, 0}, -1, false},
      {"NaN size", {0, 0}, {0, 0}, nan, false},
      {"pixels too scattered for the table", {0, 4e5}, {0, 4e5}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pixel_lattice lattice(c.x, c.y, c.size * 3.0);
    ASSERT_EQ(lattice.usable(), c.usable);
    if (!c.usable) continue;
    Lists groups_x, groups_y;
    grow_all(lattice, c.x.size(), groups_x, groups_y);
    const reference::Fission_algm literal(c.x, c.y, c.size);
    EXPECT_TRUE(same_lists(groups_x, lists_of(literal.x_groups_func())));
    EXPECT_TRUE(same_lists(groups_y, lists_of(literal.y_groups_func())));
  }
}

// Many pixels on a few points make one query find more than insertion sorts; the finds
// must still come in input order.
TEST(PixelLattice, ManyDuplicatesComeInInputOrder) {
  // The pattern repeats every 6 pixels, so 120 pixels fall on 6 points, 20 on each. A box of side
  // 3 reaches 1.5 each way: from (0, 0) it covers the four points with x 0 or 1, which hold 80
  // pixels, and x 2 is reached from x 1.
  Coordinates x, y;
  for (int i = 0; i < 120; ++i) {
    x.push_back(i % 3);
    y.push_back((i / 3) % 2);
  }
  Pixel_lattice lattice(x, y, 3.0);
  ASSERT_TRUE(lattice.usable());
  Lists groups_x, groups_y;
  grow_all(lattice, x.size(), groups_x, groups_y);
  const reference::Fission_algm literal(x, y, 1.0);
  // One group must hold all the points; this also rules out an empty result before the order is
  // compared.
  ASSERT_EQ(groups_x.size(), 1u);
  EXPECT_TRUE(same_lists(groups_x, lists_of(literal.x_groups_func())));
  EXPECT_TRUE(same_lists(groups_y, lists_of(literal.y_groups_func())));
}

}  // namespace
}  // namespace plotsift
