/*
 * Checks a shortcut for repeated floating-point addition, skip_bounds, and the count built on the
 * same kind of walk, compartment_total. The walks short enough to repeat are compared with a plain
 * loop that adds the size step by step; the longer ones are compared with results worked out from
 * the spacing of doubles. Rounding is the point throughout: the shortcut must land on the sum that
 * the single additions give, not on start + steps * size, which rounds only at the end.
 */
#include "kernel/bound_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The plain walk that skip_bounds is measured against. It returns the last bound reached and the
// number of additions made, and stops at the limit, at the ceiling, or when an addition no longer
// raises the bound.
Bound_skip one_by_one(double bound, double size, double ceiling, bool inclusive, int64_t limit) {
  Bound_skip walk{bound, 0};
  while (walk.steps < limit) {
    const double next = walk.bound + size;
    // Both tests are negated comparisons, so a NaN bound, size or ceiling ends the walk, where a
    // plain next <= walk.bound would let NaN through. The first also stops a size that is zero,
    // negative or lost in rounding, which would otherwise spin until the limit. From 2 with size 1
    // and ceiling 3, the strict walk makes no step and the inclusive one makes one.
    if (!(next > walk.bound) || !(next < ceiling || (inclusive && next == ceiling))) break;
    walk.bound = next;
    ++walk.steps;
  }
  return walk;
}

// Spells out the inputs of a failed walk, since the random draws have no row name to identify
// them.
std::string describe(double bound, double size, double ceiling, bool inclusive, int64_t limit) {
  return "bound " + as_source({bound}) + ", size " + as_source({size}) + ", ceiling " +
         as_source({ceiling}) + (inclusive ? " inclusive" : " strict") + ", limit " +
         std::to_string(limit);
}

// Returns the number of additions, so that a table can show it walked far enough.
int64_t expect_same_walk(double bound, double size, double ceiling, bool inclusive, int64_t limit) {
  const Bound_skip fast = skip_bounds(bound, size, ceiling, inclusive, limit);
  const Bound_skip slow = one_by_one(bound, size, ceiling, inclusive, limit);
  // Bits are compared rather than values, so a bound that is off by one rounding fails, and so
  // does a zero of the wrong sign.
  EXPECT_TRUE(same_bits(fast.bound, slow.bound) && fast.steps == slow.steps)
      << describe(bound, size, ceiling, inclusive, limit) << ": skipped to "
      << as_source({fast.bound}) << " in " << fast.steps << ", one by one "
      << as_source({slow.bound}) << " in " << slow.steps;
  return slow.steps;
}

// Starts in one binade, at its edges, across zero and in the subnormals; sizes from
// whole pixels to amounts far below the spacing, exact half spacings (ties) included.
TEST(SkipBounds, LandsOnTheBoundsOfRepeatedAddition) {
  const double starts[] = {
      0.0,        -0.0,       0.3,        -7.25,        1e6 + 0.1,    0x1p52 - 3,
      0x1p53 - 5, 0x1p53 + 2, -0x1p53,    1e15,         -5e-296,      3e-320,
      -1e-310,    0x1p-1021,  1e300,      -1e300,       0x1p1023,     -0x1.8p-1022,
      4.5 - 1e-9, -0x1p40,    0x1p53 - 4, -0x1p52 - 10, -0x1p54 - 40, 0x1p-1022 - 0x1p-1070};
  const double sizes[] = {
      1.0,   0.1,   1.7,   3e-5,        1e-300, 5e-324,  1.5e-323, 0.5, 3.0,  0x1p-1,
      1e-12, 1e284, 1e292, 0x1.8p-1073, 6e-13,  0x1p-30, 0.75,     2.5, 7e-8, 0x1.0000000000001p-2,
      1.4,   5.0,   6.0,   1.5};
  int64_t walked = 0;
  std::mt19937_64 rng(20240521);
  for (const double start : starts) {
    for (const double size : sizes) {
      // The near ceiling is about 1000 steps away and usually ends the walk before the limit does;
      // the far one, about 100000 steps away, competes with the random limit.
      const double near = start + 1000.0 * size;
      const double far = start + 1e5 * size;
      // The next double above near makes a strict walk accept a bound equal to near, so both sides
      // of that boundary are tried. With an infinite ceiling, only the limit or a stalled or
      // overflowing bound ends the walk.
      for (const double ceiling : {near, far, inf, std::nextafter(near, inf)}) {
        for (const bool inclusive : {false, true}) {
          const int64_t limit = 1 + static_cast<int64_t>(rng() % 150000);
          walked += expect_same_walk(start, size, ceiling, inclusive, limit);
        }
      }
    }
  }
  // Guards against a table that passes without testing much: many pairs stall at once because the
  // size is far below the spacing at the start, and those add nothing to the total.
  EXPECT_GT(walked, 10000000);
}

TEST(SkipBounds, RandomStartsSizesAndCeilings) {
  std::mt19937_64 rng(77031);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // Exponents are drawn evenly from the subnormal range up to 2^1000, so start, size and distance
  // to the ceiling often differ by many orders of magnitude. Many of these walks end after no step
  // or stall early, while the limit of 40000 bounds the rest.
  std::uniform_int_distribution<int> exponent(-1074, 1000);
  for (int draw = 0; draw < 3000; ++draw) {
    const double start = std::ldexp(unit(rng), exponent(rng));
    const double size = std::ldexp(std::fabs(unit(rng)), exponent(rng));
    const double ceiling = start + std::ldexp(std::fabs(unit(rng)), exponent(rng));
    expect_same_walk(start, size, ceiling, rng() % 2 == 0, 40000);
  }
}

// Walks far too long to repeat one by one, with results known in closed form.
TEST(SkipBounds, FindsWhereTheBoundStopsGrowing) {
  const struct {
    std::string name;
    double start, size;
    int64_t steps;
    double bound;
  } cases[] = {
      {"whole steps stop at 2^53, where +1 is a tie back to even", 0.0, 1.0, int64_t{1} << 53,
       0x1p53},
      {"half steps stop at 2^52", 0.0, 0.5, int64_t{1} << 53, 0x1p52},
      {"a tie from an even bound never moves", 0x1p52, 0.5, 0, 0x1p52},
      {"a tie from an odd bound moves once onto an even one", 0x1p52 + 1, 0.5, 1, 0x1p52 + 2},
      {"a step of 3/4 spacing rounds up until it is below half a spacing", 0x1p54, 3.0,
       int64_t{1} << 52, 0x1p55},
      {"negative start through zero", -0x1p52, 1.0, int64_t{3} << 52, 0x1p53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of 2^62 lies above the largest expected count, 3 * 2^52, so it is the rounding
    // that ends these walks.
    const Bound_skip walk = skip_bounds(c.start, c.size, inf, false, int64_t{1} << 62);
    EXPECT_EQ(walk.steps, c.steps);
    EXPECT_TRUE(same_bits(walk.bound, c.bound)) << as_source({walk.bound});
  }
}

// A walk that cannot take its first step must report zero steps and hand back the start itself.
// The bit comparison also covers the NaN start, which would not equal itself under ==.
TEST(SkipBounds, NeverAdvancesAWalkThatCannot) {
  // clang-format off
  const struct {
    std::string name;
    double start, size, ceiling;
  } cases[] = {
      {"zero size", 2.0, 0.0, 10.0},       {"negative size", 2.0, -1.0, 10.0},
      {"NaN size", 2.0, nan, 10.0},        {"NaN start", nan, 1.0, 10.0},
      {"minus infinity start", -inf, 1.0, 10.0}, {"plus infinity start", inf, 1.0, inf},
      {"ceiling already reached", 2.0, 1.0, 3.0}, {"NaN ceiling", 2.0, 1.0, nan},
      {"size lost in the rounding", 1e20, 1.0, inf},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bound_skip walk = skip_bounds(c.start, c.size, c.ceiling, false, 1000);
    EXPECT_EQ(walk.steps, 0);
    EXPECT_TRUE(same_bits(walk.bound, c.start));
  }
}

// The count is one plus the number of bounds passed. From 0 to 10 by 4, the bounds 4 and 8 lie
// below 10, which gives 3. From 0 to 8, only 4 lies below the last pixel, giving 2; if a pixel may
// be left untaken, the bound 8 counts as well, giving 3. Sizes that cannot advance still leave the
// one starting compartment.
TEST(CompartmentTotal, CountsTheCompartmentsOfTheWalk) {
  // The largest int32_t, 2^31 - 1, which a double holds exactly.
  constexpr double top = 2147483647.0;
  const struct {
    std::string name;
    double x_min, x_max, size;
    bool every_pixel_takeable;
    int32_t expected;
  } cases[] = {
      {"gap between two pixels", 0, 10, 4, true, 3},
      {"last pixel on a bound stops there", 0, 8, 4, true, 2},
      {"a pixel left untaken walks one bound further", 0, 8, 4, false, 3},
      {"one column", 5, 5, 1, true, 1},
      {"zero size", 0, 10, 0, true, 1},
      {"negative size", 0, 10, -1, true, 1},
      {"NaN size", 0, 10, nan, false, 1},
      {"minus infinity start", -inf, 10, 1, false, 1},
      {"size lost in the rounding of left + size", -1e300, 0, 1, true, 1},
      {"huge size overflowing to infinity", 0, inf, 1e308, true, 2},
      {"the largest count, every pixel taken", 0, top, 1, true, 2147483647},
      {"the largest count, a pixel left", 0, top - 1, 1, false, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compartment_total(c.x_min, c.x_max, c.size, c.every_pixel_takeable), c.expected);
  }
}

TEST(CompartmentTotal, MatchesAWalkOverAGapOfAMillionSteps) {
  for (const double size : {0.1, 1.0, 0.7, 3e-5}) {
    SCOPED_TRACE(size);
    // The extra quarter step keeps x_max clear of the multiples of the size.
    const double x_max = 1e6 * size + 0.25 * size;
    int32_t walked = 1;
    // The right edge is summed up step by step, so it carries the accumulated rounding that the
    // total has to reproduce.
    for (double left = -3.0, right = left + size; right < x_max; left = right, right += size)
      ++walked;
    EXPECT_EQ(compartment_total(-3.0, x_max, size, true), walked);
  }
}

// From 0 to 2^31 by 1, the bounds 1 to 2^31 - 1 are passed, and the starting compartment makes
// 2^31, one more than int32_t can hold. The error text must name the extent so that a caller can
// see which input was too large.
TEST(CompartmentTotal, RefusesMoreThanTwoToThe31MinusOneWithTheExtentAndSize) {
  const struct {
    std::string name;
    double x_min, x_max, size;
    bool every_pixel_takeable;
    std::string extent;
  } cases[] = {
      {"one past the largest count", 0, 2147483648.0, 1, true, "from 0 to 2147483648"},
      {"one past, with a pixel left", 0, 2147483647.0, 1, false, "from 0 to 2147483647"},
      {"infinite x", 0, inf, 1, true, "from 0 to inf"},
      {"tiny size over a huge extent", 0, 1e300, 1e-300, true, "from 0 to 1.0000000000000001e+300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      compartment_total(c.x_min, c.x_max, c.size, c.every_pixel_takeable);
      // Reached only when the call returned normally. An exception of another type is not caught
      // here and fails the test through the framework.
      ADD_FAILURE() << "no range_error";
    } catch (const std::range_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.extent), std::string::npos) << message;
      EXPECT_NE(message.find("steps of"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace plotsift
