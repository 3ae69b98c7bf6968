/*
 * Checks how pixels are cut into strips of one width, counted from the leftmost pixel.
 * Vertical_compartments hands out only the strips that hold pixels, each with its position in the
 * full row; spelled_out puts the empty ones back so that whole results can be compared with the
 * table. Further tests cover a gap of a million strips, and inputs whose strip count would not fit
 * 32 bits and must raise range_error.
 */
#include "grouping/vertical_compartments.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/bits.h"
#include "support/groups.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The smallest positive double. A size of two of these is exact, but its inverse is too large for
// a double.
constexpr double tiny = std::numeric_limits<double>::denorm_min();

// All compartments, empty ones included, as lists of x and of y.
struct Spelled_out {
  Lists x;
  Lists y;
};

Spelled_out spelled_out(const Vertical_compartments& compartments) {
  Spelled_out result{Lists(compartments.compartment_count()),
                     Lists(compartments.compartment_count())};
  for (int32_t j = 0; j < compartments.filled_count(); ++j) {
    const Compartment c = compartments.filled(j);
    // Copying keeps the lists valid after the compartments are gone: the table test passes a
    // temporary, which ends before the comparison.
    result.x[c.position].assign(c.x, c.x + c.count);
    result.y[c.position].assign(c.y, c.y + c.count);
  }
  return result;
}

// A strip's upper bound belongs to it: with size 4, x = 0 and 4 share the first strip and 8 goes
// into the second. Bounds come from adding the size again and again, so a size too small to move
// the bound, such as 1 at 1e20, ends the walk after one strip.
TEST(VerticalCompartments, CutsPixelsIntoStripsFromTheLeftmostPixel) {
  // clang-format off
  const struct {
    std::string name;
    Coordinates x, y;
    double size;
    Lists x_groups, y_groups;
  } cases[] = {
      {"a gap leaves an empty compartment", {0, 10}, {1, 2}, 4, {{0}, {}, {10}}, {{1}, {}, {2}}},
      {"a pixel on a shared bound belongs to the lower compartment", {0, 4, 8}, {1, 2, 3}, 4,
       {{0, 4}, {8}}, {{1, 2}, {3}}},
      {"a wide gap leaves several", {0, 13}, {1, 2}, 4, {{0}, {}, {}, {13}}, {{1}, {}, {}, {2}}},
      {"pixels keep their input order", {3, 1, 2, 0, 5}, {10, 11, 12, 13, 14}, 4,
       {{3, 1, 2, 0}, {5}}, {{10, 11, 12, 13}, {14}}},
      {"one x for every pixel", {7, 7, 7}, {3, 1, 2}, 2, {{7, 7, 7}}, {{3, 1, 2}}},
      {"a NaN first y takes nothing, over the whole x extent", {0, 10}, {nan, 2}, 4,
       {{}, {}, {}}, {{}, {}, {}}},
      {"a pixel never taken walks one bound past a largest x on a bound", {0, 4, 8},
       {0, 0, nan}, 4, {{0, 4}, {}, {}}, {{0, 0}, {}, {}}},
      {"a NaN x is never taken", {0, nan, 5}, {1, 2, 3}, 4, {{0}, {5}}, {{1}, {3}}},
      {"size zero on one column takes it all", {2, 2}, {1, 0}, 0, {{2, 2}}, {{1, 0}}},
      {"size zero on two columns stops after the first", {2, 3, 2}, {1, 2, 3}, 0, {{2, 2}},
       {{1, 3}}},
      {"a negative size gives one empty compartment", {0, 1}, {1, 2}, -1, {{}}, {{}}},
      {"a NaN size gives one empty compartment", {0, 1}, {1, 2}, nan, {{}}, {{}}},
      {"a size lost in the rounding stops after one", {1e20, 2e20}, {1, 2}, 1, {{1e20}}, {{1}}},
      {"minus infinity stops after one", {-inf, 0}, {1, 2}, 1, {{-inf}}, {{1}}},
      {"bounds that overflow reach plus infinity", {0, inf}, {1, 2}, 1e308, {{0}, {inf}},
       {{1}, {2}}},
      {"an infinite size takes every pixel at once", {0, 5}, {1, 2}, inf, {{0, 5}}, {{1, 2}}},
      {"half-pixel compartments over whole pixels", {2, 0, 1, 0.5}, {1, 2, 3, 4}, 0.5,
       {{0, 0.5}, {1}, {}, {2}}, {{2, 4}, {3}, {}, {1}}},
      {"a pixel one ulp past a whole bound goes up", {0, 1.0000000000000002, 1}, {1, 2, 3}, 1,
       {{0, 1}, {1.0000000000000002}}, {{1, 3}, {2}}},
      {"a subnormal size whose inverse overflows", {0, 6 * tiny}, {1, 2}, 2 * tiny,
       {{0}, {}, {6 * tiny}}, {{1}, {}, {2}}},
      {"a NaN first x gives none", {nan, 1}, {1, 2}, 1, {}, {}},
      {"no pixels give none", {}, {}, 1, {}, {}},
      {"lists of unequal length are read up to the shorter", {0, 10, 20}, {1, 2}, 4,
       {{0}, {}, {10}}, {{1}, {}, {2}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Spelled_out got = spelled_out(Vertical_compartments(c.x, c.y, c.size));
    EXPECT_TRUE(same_lists(got.x, c.x_groups)) << as_source(got.x);
    EXPECT_TRUE(same_lists(got.y, c.y_groups)) << as_source(got.y);
  }
}

// A gap of a million compartments: only the two filled ones are kept, at the index that
// one-by-one addition of the bounds gives.
TEST(VerticalCompartments, SkipsALongGapAtTheIndexOfRepeatedAddition) {
  // 0.1 and 0.7 have no exact double, so adding them up drifts away from multiplying, and an index
  // found by plain division could differ from the one expected here.
  for (const double size : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(size);
    const double far = 1e6 * size;
    int32_t position = 0;
    // right is the upper bound of the current strip. For size 1 the loop stops at 1e6 with
    // position 999999, and as the bound is inclusive, far belongs to that strip.
    for (double right = size; right < far; right += size) ++position;
    const Vertical_compartments compartments({0, far, 0.5 * size}, {3, 4, 5}, size);
    ASSERT_EQ(compartments.filled_count(), 2);
    EXPECT_EQ(compartments.compartment_count(), position + 1);
    EXPECT_EQ(compartments.filled(1).position, position);
    EXPECT_EQ(compartments.filled(0).count, 2);
    EXPECT_EQ(compartments.filled(1).y[0], 4);
  }
}

TEST(VerticalCompartments, RefusesMoreCompartmentsThanA32BitCount) {
  const struct {
    std::string name;
    // An infinite x is refused at size 1, whose bounds can never get there, yet the table above
    // accepts it at 1e308, where the second bound overflows to infinity.
    Coordinates x;
    double size;
    // The trailing blank keeps a step of 1 from matching the start of a longer number.
    std::string says;
  } cases[] = {
      {"tiny size over a huge extent", {0, 1e300}, 1e-300, "in steps of 1e-300 "},
      {"infinite x", {0, inf}, 1, "from 0 to inf in steps of 1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const Vertical_compartments compartments(c.x, {0, 0}, c.size);
      // Reached only if no exception was thrown; without it the test would then pass in silence.
      ADD_FAILURE() << "no range_error, " << compartments.compartment_count() << " compartments";
    } catch (const std::range_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace plotsift
