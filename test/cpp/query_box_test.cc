#include "grouping/query_box.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "reference/box_bubble.h"
#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(QueryBox, InclusiveBoundsAroundTheSeed) {
  const struct {
    std::string name;
    double x0, y0, side, x, y;
    bool inside;
  } cases[] = {
      {"on the left and lower edges", 10, 10, 4, 8, 12, true},
      {"on the right and upper edges", 10, 10, 4, 12, 8, true},
      {"corner", 10, 10, 4, 8, 8, true},
      {"just right of the box", 10, 10, 4, 12.5, 10, false},
      {"just below the low bound", 10, 10, 4, 10, 7.9, false},
      {"side 0 holds the seed's duplicate", 10, 10, 0, 10, 10, true},
      {"side 0 holds -0 around +0", 0, 0, 0, -0.0, 0, true},
      {"side 0 holds nothing else", 10, 10, 0, 10, 10.000000000000002, false},
      {"negative side holds not even the seed", 10, 10, -4, 10, 10, false},
      {"NaN side holds not even the seed", 10, 10, nan, 10, 10, false},
      {"NaN coordinate", 10, 10, 4, nan, 10, false},
      // The box is not the interval of an exact half side: rounding at 1e300 absorbs it.
      {"negative side absorbed by a huge seed", 1e300, 1e300, -1, 1e300, 1e300, true},
      {"infinite seed holds an equal infinity", inf, 0, 4, inf, 1, true},
      {"infinite seed holds no finite x", inf, 0, 4, 1e308, 0, false},
      {"infinite side from a finite seed", 0, 0, inf, -1e308, 1e308, true},
      {"infinite side around an infinite seed", inf, 0, inf, inf, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Query_box(c.x0, c.y0, c.side).contains(c.x, c.y), c.inside);
    const reference::Box_bubble literal({c.x0, c.x}, {c.y0, c.y}, c.side);
    EXPECT_EQ(literal.x_group_func().size(), c.inside ? 2u : 1u);
  }
}

TEST(QueryBox, CanHoldPointsOnlyWithOrderedBounds) {
  EXPECT_TRUE(Query_box(10, 10, 4).can_hold_points());
  EXPECT_TRUE(Query_box(10, 10, 0).can_hold_points());
  EXPECT_FALSE(Query_box(10, 10, -4).can_hold_points());
  EXPECT_FALSE(Query_box(10, 10, nan).can_hold_points());
  EXPECT_FALSE(Query_box(nan, 10, 4).can_hold_points());
  EXPECT_FALSE(Query_box(10, nan, 4).can_hold_points());
}

TEST(QueryBox, LiteralSplitKeepsTheSeedFirstAndInputOrder) {
  const struct {
    std::string name;
    Coordinates x, y;
    double side;
    Coordinates group_x, group_y, remain_x, remain_y;
  } cases[] = {
      {"example", {5, 1, 5, 9}, {5, 5, 6, 5}, 4, {5, 5}, {5, 6}, {1, 9}, {5, 5}},
      {"one point", {3}, {4}, 4, {3}, {4}, {}, {}},
      {"duplicate of the seed joins", {2, 7, 2}, {2, 0, 2}, 0, {2, 2}, {2, 2}, {7}, {0}},
      {"negative side", {2, 2, 3}, {2, 2, 3}, -1, {2}, {2}, {2, 3}, {2, 3}},
      {"NaN side", {2, 2, 3}, {2, 2, 3}, nan, {2}, {2}, {2, 3}, {2, 3}},
      {"NaN seed", {nan, nan, 0}, {0, 0, 0}, 4, {nan}, {0}, {nan, 0}, {0, 0}},
      {"empty", {}, {}, 4, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const reference::Box_bubble literal(c.x, c.y, c.side);
    EXPECT_TRUE(same_list(literal.x_group_func(), c.group_x)) << as_source(literal.x_group_func());
    EXPECT_TRUE(same_list(literal.y_group_func(), c.group_y)) << as_source(literal.y_group_func());
    EXPECT_TRUE(same_list(literal.x_remain_func(), c.remain_x))
        << as_source(literal.x_remain_func());
    EXPECT_TRUE(same_list(literal.y_remain_func(), c.remain_y))
        << as_source(literal.y_remain_func());
    if (c.x.empty()) continue;
    const Query_box box(c.x[0], c.y[0], c.side);
    Coordinates group_x{c.x[0]}, group_y{c.y[0]}, remain_x, remain_y;
    for (std::size_t i = 1; i < c.x.size(); ++i) {
      const bool inside = box.contains(c.x[i], c.y[i]);
      (inside ? group_x : remain_x).push_back(c.x[i]);
      (inside ? group_y : remain_y).push_back(c.y[i]);
    }
    EXPECT_TRUE(same_list(group_x, c.group_x) && same_list(group_y, c.group_y) &&
                same_list(remain_x, c.remain_x) && same_list(remain_y, c.remain_y));
  }
}

}  // namespace
}  // namespace plotsift
