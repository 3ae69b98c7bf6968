/*
 * Fixes the exact results of the small numeric helpers, down to single bits where it matters. The
 * cases gather at the edges: empty lists, NaN, signed zeros, ties, overflow and values between two
 * representable floats. They also show what a caller has to handle, as an empty list can still
 * give an ordinary-looking answer.
 */
#include "kernel/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kernel/group_of_arrays.h"
#include "kernel/numeric.h"
#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Distance, IsThePlainSquareRootOfTheSumOfSquares) {
  EXPECT_EQ(distance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(distance(3, 4, 0, 0), 5.0);
  // A scaled hypotenuse would give 1e200 here; the plain sum of squares overflows.
  EXPECT_EQ(distance(0, 0, 1e200, 0), inf);
  EXPECT_TRUE(std::isnan(distance(nan, 0, 0, 0)));
}

TEST(AverageOfNumbers, EdgeValuesAndLeftToRightSum) {
  const struct {
    std::string name;
    Coordinates list;
    double expected;
  } cases[] = {
      {"empty is the quiet NaN", {}, nan},
      {"one element is 0.0 + a", {-0.0}, 0.0},
      {"two elements", {1, 2}, 1.5},
      // Left to right: (1e16 + 1) + 1 loses both ones; any other order keeps one.
      {"summation order", {1e16, 1, 1}, 1e16 / 3},
      {"NaN inside", {1, nan}, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Bits are compared because == would fail for NaN and would not tell -0.0 from 0.0: starting
    // the sum at 0.0 turns a lone -0.0 into 0.0.
    EXPECT_TRUE(same_bits(average_of_numbers(c.list), c.expected)) << average_of_numbers(c.list);
  }
  EXPECT_EQ(bits_of(average_of_numbers(Coordinates{})), 0x7FF8000000000000u);
}

// A later element wins only if it is strictly smaller, so the first of a tie stays, a leading NaN
// is never replaced and a later NaN is passed over. An empty list gives 1, which is no valid index
// into it, so a caller has to rule that out.
TEST(MinIndex, FirstStrictMinimumWithItsEdgeValues) {
  // clang-format off
  const struct {
    std::string name;
    Coordinates list;
    int32_t expected;
  } cases[] = {
      {"empty", {}, 1},         {"one", {7}, 0},
      {"tie", {3, 1, 1}, 1},    {"NaN first", {nan, 5, 2}, 0},
      {"NaN later", {5, nan, 2}, 2}, {"negative zero ties", {0.0, -0.0}, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(min_index(c.list), c.expected);
  }
}

TEST(CheckPointInBox, AllFourBoundsInclusiveNaNFails) {
  const Coordinates bx{0, 10};
  const Coordinates by{-5, 5};
  // clang-format off
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, true},    {10, 0, true},  {5, -5, true},     {5, 5, true},
               {-1e-300, 0, false}, {5, 5.0000001, false}, {nan, 0, false}, {0, nan, false}};
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(check_point_in_box(c.x, c.y, bx, by), c.inside) << c.x << "," << c.y;
  EXPECT_FALSE(check_point_in_box(1, 1, {nan, 10}, by));
}

TEST(ArrayDistances, FromTheFirstPointItselfIncluded) {
  // No points still give one distance, a NaN, so the result is not empty here.
  EXPECT_TRUE(same_list(array_distances({}, {}), {nan}));
  EXPECT_TRUE(same_list(array_distances({2}, {3}), {0.0}));
  EXPECT_TRUE(same_list(array_distances({0, 3, 0}, {0, 4, 1}), {0, 5, 1}));
  EXPECT_TRUE(same_list(array_distances({nan, 1}, {0, 0}), {nan, nan}));
}

TEST(GroupOfArrays, HoldsItsOwnCopy) {
  Coordinates source{1, 2};
  const Group_of_arrays group(source);
  source[0] = 9;
  EXPECT_TRUE(same_list(group.array(), {1, 2}));
}

TEST(ToInt32, TruncatesAndMapsTheUnrepresentableToTheMostNegative) {
  // This value has two meanings, since -2147483648.9 truncates to it properly while 2147483648.0
  // is one past the range; the result alone cannot tell them apart.
  constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
  // clang-format off
  const struct {
    double value;
    int32_t expected;
  } cases[] = {{2.9, 2},           {-2.9, -2},          {2147483647.9, 2147483647},
               {2147483648.0, lowest}, {-2147483648.9, lowest}, {-2147483649.0, lowest},
               {nan, lowest},      {inf, lowest},       {-inf, lowest}, {-0.0, 0}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(to_int32(c.value), c.expected) << c.value;
}

TEST(ToFloat32, RoundsToNearestAndSaturatesLikeTheHardware) {
  constexpr float largest = std::numeric_limits<float>::max();
  // Both inputs lie halfway between neighbouring floats, two apart at this size, and go to the one
  // with an even significand: down for 2^24 + 1, up for 2^24 + 3.
  EXPECT_EQ(to_float32(16777217.0), 16777216.0f);
  EXPECT_EQ(to_float32(16777219.0), 16777220.0f);
  // The first value is just below the midpoint between the largest float and 2^128, so it rounds
  // down; the midpoint itself, on the next line, goes to infinity.
  EXPECT_EQ(to_float32(0x1.fffffefp127), largest);
  EXPECT_EQ(to_float32(0x1.ffffffp127), std::numeric_limits<float>::infinity());
  EXPECT_EQ(to_float32(-1e300), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(to_float32(nan)));
}

TEST(FirstExtremes, ReplaceOnlyOnStrictComparison) {
  const double values[] = {nan, 1, -1};
  EXPECT_TRUE(std::isnan(first_min(values, 3)));
  const double later[] = {2, nan, -1, 5};
  EXPECT_EQ(first_min(later, 4), -1);
  EXPECT_EQ(first_max(later, 4), 5);
  const double zeros[] = {0.0, -0.0};
  // The sign bit is read because 0.0 == -0.0 would hide a replacement; -0.0 is not strictly less,
  // so the first zero stays.
  EXPECT_FALSE(std::signbit(first_min(zeros, 2)));
}

}  // namespace
}  // namespace plotsift
