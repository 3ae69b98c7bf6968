/*
 * Pins hand-worked results for the horizontal grouping and for check_groups, the test of whether
 * two x extents touch. The rows of both tables go through the fast code and the literal code in
 * the reference namespace, so each is held to the written answer and not merely to the other.
 * Lists of unequal length and empty extents are tried on the fast code alone.
 */
#include "grouping/horizontal_grouping_algm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "reference/horizontal_grouping_algm.h"
#include "support/bits.h"
#include "support/groups.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The order of the groups and the order inside each group both count. The sizes are compared first
// because the loop indexes both lists with one counter, and the loop stops at the first group that
// differs. A mismatch prints both lists whole and lets the test go on.
void expect_lists(const Lists& expected, const Lists& actual, const char* what) {
  bool same = expected.size() == actual.size();
  for (std::size_t i = 0; same && i < expected.size(); ++i)
    same = same_list(expected[i], actual[i]);
  EXPECT_TRUE(same) << what << ": expected " << as_source(expected) << ", got "
                    << as_source(actual);
}

// Entry i of x_groups and entry i of y_groups describe the same group, point by point. In the
// worked example at size 1, the pixel (4, 2) lies two rows below the first run, beyond the 1.5 x
// size limit, and joins only because the run 3, 4 at y 1 was taken before it.
struct Grouping_case {
  const char* name;
  Coordinates x;
  Coordinates y;
  double size;
  Lists x_groups;
  Lists y_groups;
};

// Each case is checked on the fast class and on the literal one.
// clang-format off
const Grouping_case grouping_cases[] = {
    {"worked example: the reference moves down through the taken run",
     {0, 1, 2, 10, 11, 3, 4, 12, 4}, {0, 0, 0, 0, 0, 1, 1, 1, 2}, 1.0,
     {{0, 1, 2, 3, 4, 4}, {10, 11, 12}}, {{0, 0, 0, 1, 1, 2}, {0, 0, 1}}},
    {"empty input has no groups", {}, {}, 1.0, {}, {}},
    {"one point", {7}, {3}, 1.0, {{7}}, {{3}}},
    {"one row of consecutive pixels is one run", {0, 1, 2, 3}, {0, 0, 0, 0}, 1.0,
     {{0, 1, 2, 3}}, {{0, 0, 0, 0}}},
    {"right to left: a queued run is never a reference within one row", {3, 2, 1, 0},
     {0, 0, 0, 0}, 1.0, {{3, 2}, {1, 0}}, {{0, 0}, {0, 0}}},
    {"runs meeting at a corner join", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 1.0, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
     {{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}}},
    {"runs one pixel short of a corner stay apart", {0, 1, 2, 3, 4, 6, 7, 8, 9},
     {0, 0, 0, 0, 0, 1, 1, 1, 1}, 1.0, {{0, 1, 2, 3, 4}, {6, 7, 8, 9}},
     {{0, 0, 0, 0, 0}, {1, 1, 1, 1}}},
    {"rows exactly 1.5 x size apart do not join", {0, 2, 0, 2}, {0, 0, 3, 3}, 2.0,
     {{0, 2}, {0, 2}}, {{0, 0}, {3, 3}}},
    {"rows one size apart join", {0, 2, 0, 2}, {0, 0, 2, 2}, 2.0, {{0, 2, 0, 2}},
     {{0, 0, 2, 2}}},
    {"queued runs are dropped when the scan reaches the end",
     {0, 1, 2, 3, 4, 7, 8, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, 1.0,
     {{0, 1, 2, 3, 4, 4, 5, 6}, {7, 8}}, {{0, 0, 0, 0, 0, 1, 1, 1}, {0, 0}}},
    {"the first run after a change of reference escapes the row test", {0, 0, 0, 0},
     {0, 1, 3, 2}, 1.0, {{0, 0, 0}, {0}}, {{0, 1, 2}, {3}}},
    {"a run without a row neither joins nor ends the scan", {0, 0, 0}, {0, nan, 1}, 1.0,
     {{0, 0}, {0}}, {{0, 1}, {nan}}},
    {"a run without an x extent never joins but still ends the scan", {0, nan, 0, nan, 0},
     {0, 1, 1, 3, 2}, 1.0, {{0, 0}, {nan}, {nan}, {0}}, {{0, 1}, {1}, {3}, {2}}},
    {"size 0: equal pixels form runs, nothing joins", {0, 0, 1, 1}, {0, 0, 0, 1}, 0.0,
     {{0, 0}, {1}, {1}}, {{0, 0}, {0}, {1}}},
    {"negative size: runs go right to left and every row test ends the scan", {2, 1, 5},
     {0, 0, 0}, -1.0, {{2, 1}, {5}}, {{0, 0}, {0}}},
    {"NaN size: every pixel is a group", {0, 1, 2}, {0, 0, 0}, nan, {{0}, {1}, {2}},
     {{0}, {0}, {0}}},
    {"infinite size joins every finite row and extent", {0, 500, 100, -7}, {0, 7, 1e6, 3}, inf,
     {{0, 500, 100, -7}}, {{0, 7, 1e6, 3}}},
    {"infinite size: an infinite extent is no bound on the others", {inf, inf, 5}, {0, 1, 2},
     inf, {{inf, 5}, {inf}}, {{0, 2}, {1}}},
    {"coordinates beyond the float range never touch", {1e300, 1e300}, {0, 1}, 1.0,
     {{1e300}, {1e300}}, {{0}, {1}}},
};
// clang-format on

TEST(HorizontalGroupingAlgm, GroupsAndOrderInsideGroups) {
  for (const Grouping_case& c : grouping_cases) {
    SCOPED_TRACE(c.name);
    const Horizontal_grouping_algm fast(c.x, c.y, c.size);
    expect_lists(c.x_groups, lists_of(fast.x_groups_func()), "fast x");
    expect_lists(c.y_groups, lists_of(fast.y_groups_func()), "fast y");
    // The same expectations apply to the literal class. A failure under the fast labels alone
    // means the two classes differ; a failure under both points at the expected lists or at a
    // behaviour they share.
    const reference::Horizontal_grouping_algm literal(c.x, c.y, c.size);
    expect_lists(c.x_groups, lists_of(literal.x_groups_func()), "literal x");
    expect_lists(c.y_groups, lists_of(literal.y_groups_func()), "literal y");
  }
}

// The fourth x has no y to pair with, so 9 must not appear, not even as a group of its own.
TEST(HorizontalGroupingAlgm, IgnoresPointsPastTheShorterList) {
  const Horizontal_grouping_algm fast({0, 1, 2, 9}, {0, 0, 0}, 1.0);
  expect_lists({{0, 1, 2}}, lists_of(fast.x_groups_func()), "x");
  expect_lists({{0, 0, 0}}, lists_of(fast.y_groups_func()), "y");
}

// The gap is inclusive: an extent ending at 1 touches one beginning at 2 when the gap is 1.
struct Extent_case {
  const char* name;
  Coordinates a;
  Coordinates b;
  double gap;
  bool touch;
};

// Coordinates are rounded to float but the gap stays a double. As floats, 0.2 - 0.1 is about
// 0.1000000015, which exceeds the double 0.1, so that pair stays apart. Rounding can also join:
// 16777217 becomes 16777216, and a distance of 1 turns into 0, within the gap of 0.5.
const Extent_case extent_cases[] = {
    {"overlap", {0, 1, 2}, {1, 2, 3}, 0.0, true},
    {"b starts first and reaches a", {5, 6}, {2, 3, 4}, 1.0, true},
    {"b starts first and ends short of a", {5, 6}, {2, 3}, 1.0, false},
    {"a starts first, b begins exactly one gap later", {0, 1}, {2, 3}, 1.0, true},
    {"equal starts are read with b first", {4}, {4, 9}, 0.0, true},
    {"2^24 + 1 rounds onto 2^24 and touches", {16777216}, {16777217}, 0.5, true},
    {"0.1 to 1.2 is within 1.1 in doubles, not in floats", {0.1}, {1.2}, 1.1, false},
    {"0.1 to 0.2 is within 0.1 in doubles, not in floats", {0.1}, {0.2}, 0.1, false},
    {"the float difference overflows to -infinity", {-3e38}, {3e38}, 1e300, false},
    {"1e300 rounds to infinity and infinity - infinity is NaN", {1e300}, {1e300}, 1.0, false},
    {"NaN first in a hides the rest of a", {nan, 5}, {5}, 1.0, false},
    {"NaN later in a is skipped by the extremes", {5, nan}, {5}, 1.0, true},
    {"NaN low end of b", {5}, {nan}, 1.0, false},
    {"NaN gap", {0}, {0}, nan, false},
};

// Comparisons with NaN are false, which is why its position matters: an extreme that starts as NaN
// is never replaced, while a NaN met later never replaces a number.
TEST(CheckGroups, ComparesExtentsRoundedToFloat) {
  for (const Extent_case& c : extent_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.touch, check_groups(c.a, c.b, c.gap)) << "fast";
    EXPECT_EQ(c.touch, reference::check_groups(c.a, c.b, c.gap)) << "literal";
  }
}

// Both positions are tried because the two lists are not read alike: on equal starts, b goes
// first.
TEST(CheckGroups, AnEmptyListTouchesNothing) {
  EXPECT_FALSE(check_groups({}, {0}, 1.0));
  EXPECT_FALSE(check_groups({0}, {}, 1.0));
}

}  // namespace
}  // namespace plotsift
