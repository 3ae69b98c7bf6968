#include "extractors/points_curves_algm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "reference/points_curves_algm.h"
#include "support/bits.h"
#include "support/literal_method.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Pixels {
  Coordinates x;
  Coordinates y;
};

// Appends to p instead of replacing it, so a shape can be put together from pieces. Both ends are
// included: 0 to 4 on each axis gives 25 pixels over an extent of only 4 by 4, hence a fill of
// 25/16.
void add_rect(Pixels& p, int left, int top, int right, int bottom) {
  for (int yy = top; yy <= bottom; ++yy)
    for (int xx = left; xx <= right; ++xx) {
      p.x.push_back(xx);
      p.y.push_back(yy);
    }
}

Pixels rect(int left, int top, int right, int bottom) {
  Pixels p;
  add_rect(p, left, top, right, bottom);
  return p;
}

// The 4 x 5 cell frame: rows 0 and 5 full, x = 0 down to row `down_to`.
Pixels frame_4_by_5(int down_to) {
  Pixels p = rect(0, 0, 4, 0);
  // Only the left edge is drawn between the full rows, so the count moves by one pixel while the 4
  // by 5 extent stays: down_to = 3 gives 5 + 3 + 5 = 13 pixels, and 4 gives 14. A value of 5 would
  // put (0, 5) in twice.
  for (int yy = 1; yy <= down_to; ++yy) {
    p.x.push_back(0);
    p.y.push_back(yy);
  }
  add_rect(p, 0, 5, 4, 5);
  return p;
}

// The extent is length - 1 on both axes, so ten pixels span 9 * 9 = 81 cells and fill 10/81 of
// them.
Pixels diagonal(int length, int x0, int y0) {
  Pixels p;
  for (int i = 0; i < length; ++i) {
    p.x.push_back(x0 + i);
    p.y.push_back(y0 + i);
  }
  return p;
}

TEST(CheckSolidFilled, RowsOfTheDecision) {
  const Pixels square = rect(0, 0, 4, 4);
  Pixels two_rows = rect(0, 0, 9, 0);
  // The second row starts where the first ends, giving 20 pixels on an extent of 19 by 1. Their
  // fill of 20/19 is high, so it is the long shape that has to turn this group down.
  add_rect(two_rows, 10, 1, 19, 1);
  const struct {
    std::string name;
    Pixels group;
    double size;
    bool solid;
  } cases[] = {
      {"filled 5 x 5 square, fill 25/16", square, 1, true},
      {"diagonal stroke, fill 10/81", diagonal(10, 0, 0), 1, false},
      {"stroke over two rows is 19 cells wide and one high", two_rows, 1, false},
      {"four in one row have Y = 0 and infinite fill", rect(0, 0, 3, 0), 1, true},
      {"X = 4, Y = 1 and b = 4", {{0, 1, 3, 4}, {0, 0, 1, 1}}, 1, false},
      {"one cell across and 4 high, two pixels", {{0, 1}, {0, 4}}, 1, false},
      {"one cell across and 3 high, fill 2/3", {{0, 1}, {0, 3}}, 1, true},
      // 0.65 rounds to the float 0.64999998, which is not above the double 0.65.
      {"fill exactly 13/20", frame_4_by_5(3), 1, false},
      {"fill 14/20", frame_4_by_5(4), 1, true},
      {"three sparse pixels", {{0, 3, 1}, {0, 1, 3}}, 1, true},
      {"four sparse pixels", {{0, 3, 1, 2}, {0, 1, 3, 2}}, 1, false},
      {"a single pixel", {{5}, {5}}, 1, true},
      {"size scales the cells", square, 2, true},
      {"an empty list is no marker", {{}, {}}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_solid_filled(c.group.x, c.group.y, c.size), c.solid);
  }
}

// X or Y of -2147483648 (NaN or infinite extent, sizes 0, NaN, 1e-300) make the
// ratios tiny or negative and the fill tiny or negative, so the pixel count decides.
TEST(CheckSolidFilled, DegenerateCoordinatesAndSizesFollowTheIntegerArithmetic) {
  // The same 25 pixels are refused at sizes 0, NaN and 1e-300 and accepted at 1e300 and -1, so the
  // size alone changes the answer. The groups of three and four pixels with a leading NaN pin the
  // limit at which the count decides.
  const Pixels square = rect(0, 0, 4, 4);
  const struct {
    std::string name;
    Pixels group;
    double size;
    bool solid;
  } cases[] = {
      {"NaN first: X is the most negative int, 3 pixels", {{nan, 1, 2}, {0, 0, 3}}, 1, true},
      {"NaN first: 4 pixels", {{nan, 1, 2, 0}, {0, 0, 3, 1}}, 1, false},
      {"a later NaN is never an extreme", {{0, nan, 1, 2}, {0, 0, 0, 0}}, 1, true},
      {"infinite coordinate, 4 pixels", {{0, inf, 0, 1}, {0, 0, 3, 1}}, 1, false},
      {"infinite coordinate, 3 pixels", {{0, -inf, 0}, {0, 0, 3}}, 1, true},
      {"size 0, 25 pixels", square, 0, false},
      {"size 0, one pixel", {{2}, {2}}, 0, true},
      {"size NaN, 25 pixels", square, nan, false},
      {"size 1e-300 leaves 32 bits", square, 1e-300, false},
      {"size 1e300 makes one cell", square, 1e300, true},
      {"negative size gives negative extents, fill 25/16", square, -1, true},
      {"negative size on a stroke", rect(0, 0, 9, 1), -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check_solid_filled(c.group.x, c.group.y, c.size), c.solid);
  }
}

// Member order matters: run and the tables fill this by position, and as all six lists share one
// type, a swapped pair would still compile.
struct Results {
  Coordinates points_x, points_y, curves_x, curves_y, both_x, both_y;
};

Results run(const Pixels& p, const std::string& method, double fraction) {
  const Points_curves_algm algm(p.x, p.y, 1.0, literal_method(method), fraction);
  return {algm.x_get_points(), algm.y_get_points(),        algm.x_get_curves(),
          algm.y_get_curves(), algm.x_get_points_curves(), algm.y_get_points_curves()};
}

void expect_results(const Results& got, const Results& expected) {
  // EXPECT rather than ASSERT lets all six lists be compared, and each mismatch prints the list
  // that was produced.
  EXPECT_TRUE(same_list(got.points_x, expected.points_x)) << as_source(got.points_x);
  EXPECT_TRUE(same_list(got.points_y, expected.points_y)) << as_source(got.points_y);
  EXPECT_TRUE(same_list(got.curves_x, expected.curves_x)) << as_source(got.curves_x);
  EXPECT_TRUE(same_list(got.curves_y, expected.curves_y)) << as_source(got.curves_y);
  EXPECT_TRUE(same_list(got.both_x, expected.both_x)) << as_source(got.both_x);
  EXPECT_TRUE(same_list(got.both_y, expected.both_y)) << as_source(got.both_y);
}

// A diagonal stroke (x = 0..9, y = 0..9) above two 3 x 3 markers centred on (1, 21)
// and (11, 21), in row-major order. The curve's radius is the one nearest distance,
// sqrt 2, which no neighbour is strictly within, so every pixel is its own centroid.
Pixels stroke_above_markers() {
  Pixels p = diagonal(10, 0, 0);
  // Each row visits both markers before the next row starts, x = 0, 1, 2, 10, 11, 12, so their
  // pixels arrive interleaved and the grouping has to tell the two apart.
  for (int yy = 20; yy <= 22; ++yy)
    for (const int left : {0, 10})
      for (int xx = left; xx <= left + 2; ++xx) {
        p.x.push_back(xx);
        p.y.push_back(yy);
      }
  return p;
}

TEST(PointsCurvesAlgm, MarkersCurvesAndBoth) {
  const Pixels all_solid = [] {
    Pixels p;
    for (int yy = 0; yy <= 2; ++yy)
      for (const int left : {0, 10})
        for (int xx = left; xx <= left + 2; ++xx) {
          p.x.push_back(xx);
          p.y.push_back(yy);
        }
    return p;
  }();
  // On the diagonal x equals y, so one list serves as both coordinates of the expected curve.
  const Coordinates stroke{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Coordinates thinned{0, 2, 4, 6, 8};
  const struct {
    std::string name;
    Pixels pixels;
    double fraction;
    Results expected;
  } cases[] = {
      {"all solid: no curve, both equals points",
       all_solid,
       0.05,
       {{1, 11}, {1, 1}, {}, {}, {1, 11}, {1, 1}}},
      {"markers come before the curve that precedes them",
       stroke_above_markers(),
       0.05,
       {{1, 11},
        {21, 21},
        stroke,
        stroke,
        {1, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {21, 21, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
      {"0.051 keeps every second centroid along the walk",
       stroke_above_markers(),
       0.051,
       {{1, 11}, {21, 21}, thinned, thinned, {1, 11, 0, 2, 4, 6, 8}, {21, 21, 0, 2, 4, 6, 8}}},
      {"an unknown fraction empties the curve, not the points",
       stroke_above_markers(),
       0.1,
       {{1, 11}, {21, 21}, {}, {}, {1, 11}, {21, 21}}},
      {"empty input", {}, 0.05, {}},
  };
  for (const auto& c : cases) {
    for (const std::string method : {"fission", "horizontal"}) {
      SCOPED_TRACE(c.name + " / " + method);
      expect_results(run(c.pixels, method, c.fraction), c.expected);
    }
  }
}

Results run_literal(const Pixels& p, const std::string& method, double fraction) {
  const reference::Points_curves_algm algm(p.x, p.y, 1.0, method, fraction);
  return {algm.x_get_points(), algm.y_get_points(),        algm.x_get_curves(),
          algm.y_get_curves(), algm.x_get_points_curves(), algm.y_get_points_curves()};
}

// Pixels out of scan order: the fission grouping joins all three into one solid row,
// the row runs leave (2, 0) apart from the other two. The literal class takes fission
// for exactly "fission" alone, so every other string is the horizontal grouping.
TEST(PointsCurvesAlgm, OnlyTheExactStringFissionSelectsFission) {
  const Pixels out_of_order{{0, 2, 1}, {0, 0, 0}};
  const Results fission = run(out_of_order, "fission", 0.05);
  const Results horizontal = run(out_of_order, "horizontal", 0.05);
  ASSERT_FALSE(same_list(fission.points_x, horizontal.points_x));
  expect_results(run_literal(out_of_order, "fission", 0.05), fission);
  for (const std::string method :
       {"horizontal", "Fission", "fission ", "fissionx", "", "vertical"}) {
    SCOPED_TRACE(method);
    expect_results(run_literal(out_of_order, method, 0.05), horizontal);
  }
}

}  // namespace
}  // namespace plotsift
