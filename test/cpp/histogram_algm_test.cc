/*
 * Checks Histogram_algm against bars worked out by hand. Most cases describe the image by its
 * columns, which silhouette expands into pixels; the others give raw coordinates, where input
 * order, a signed zero, a NaN or the lack of pixels is the point. Each case builds one histogram
 * and compares its x and y lists separately, so one case can report both.
 */
#include "extractors/histogram_algm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>

#include "support/bits.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One column of a bar: every pixel from its top down to its base.
struct Column {
  // y grows downwards, so top is the smaller value; top equal to base gives a single pixel.
  double x, top, base;
};

// The pixels of the columns in row-major order, as a scan of the image gives them.
Pixel_set silhouette(std::initializer_list<Column> columns) {
  // Starts as an empty range, from +infinity down to -infinity, so an empty column list runs no
  // rows and returns an empty set.
  double highest = std::numeric_limits<double>::infinity(), lowest = -highest;
  for (const Column& c : columns) {
    highest = std::min(highest, c.top);
    lowest = std::max(lowest, c.base);
  }
  Pixel_set set;
  // Rows step by 1 from the highest top, so tops and bases should lie whole steps from it, and
  // columns must be listed left to right for the scan order to hold. Columns {0, 10, 12} and {8,
  // 20, 22} scan y 10 to 22, and rows 13 to 19 add nothing.
  for (double y = highest; y <= lowest; ++y)
    for (const Column& c : columns)
      if (c.top <= y && y <= c.base) {
        set.x.push_back(c.x);
        set.y.push_back(y);
      }
  return set;
}

// The percentages in the case names are a change between neighbouring tops over the sum of the
// absolute changes. Tops 1, 0, 199 change by -1 and 199, a total of 200, so the first change is
// -0.5 percent and the run goes on: its bar stands at x (0 + 4) / 2 = 2 with height (1 + 0) / 2 =
// 0.5.
TEST(HistogramAlgm, JoinsNeighbouringTopsUntilTheHeightJumps) {
  // clang-format off
  const struct {
    std::string name;
    Pixel_set pixels;
    double size;
    Coordinates x_hist, y_hist;
  } cases[] = {
      {"tops 10, 10, 20 make two bars", silhouette({{0, 10, 12}, {4, 10, 12}, {8, 20, 22}}), 3,
       {2, 8}, {10, 20}},
      {"a change of exactly 0.5 percent keeps the run",
       silhouette({{0, 0, 2}, {4, 1, 2}, {8, 200, 201}}), 3, {2, 8}, {0.5, 200}},
      {"a change just over 0.5 percent ends it",
       silhouette({{0, 0, 2}, {4, 1, 2}, {8, 199, 201}}), 3, {0, 4, 8}, {0, 1, 199}},
      // 72.68 / 14536 * 100 is 0.5 when divided first and 0.5000000000000001 when scaled first.
      {"the change is divided by the total before it is scaled", {{0, 4, 8}, {0, 72.68, 14536}},
       3, {2, 8}, {36.34, 14536}},
      {"a change of -0.5 percent keeps the run",
       silhouette({{0, 1, 2}, {4, 0, 2}, {8, 199, 201}}), 3, {2, 8}, {0.5, 199}},
      {"a change of -0.6 percent ends it", silhouette({{0, 3, 4}, {4, 0, 4}, {8, 497, 498}}), 3,
       {0, 4, 8}, {3, 0, 497}},
      {"equal tops make one bar (every change is 0 / 0)",
       silhouette({{0, 5, 6}, {4, 5, 6}, {8, 5, 6}}), 3, {4}, {5}},
      {"a bar sits at the middle of its tops' x range, not their mean",
       silhouette({{0, 5, 5}, {1, 5, 5}, {5, 5, 5}}), 0.5, {2.5}, {5}},
      {"a gap alone does not part bars of one height", silhouette({{0, 5, 6}, {20, 5, 6}}), 3,
       {10}, {5}},
      {"the top is the first pixel of smallest y in input order", {{2, 1, 3}, {5, 5, 7}}, 4,
       {2}, {5}},
      {"one top still takes the mean of its run, so -0 becomes +0", {{3}, {-0.0}}, 1, {3},
       {0.0}},
      {"no pixels give no bars", {{}, {}}, 1, {}, {}},
      {"a NaN first y leaves every compartment empty", {{0, 5}, {nan, 1}}, 1, {}, {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Histogram_algm histogram(c.pixels.x, c.pixels.y, c.size);
    EXPECT_TRUE(same_list(histogram.x_hist_func(), c.x_hist)) << as_source(histogram.x_hist_func());
    EXPECT_TRUE(same_list(histogram.y_hist_func(), c.y_hist)) << as_source(histogram.y_hist_func());
  }
}

}  // namespace
}  // namespace plotsift
