/*
 * Pins the corners of a step graph, the rounding of count_threshold and the refusal of oversized
 * compartment counts. Row and column builders, chained by joined, give pixel sets whose count per
 * compartment is known in advance. That count is set against a threshold taken from the mean
 * count: below it a compartment is flat and can extend a step, at or above it a riser. The
 * expected lists hold the corners as matching x and y entries.
 */
#include "extractors/step_size_graph_algm.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include "support/bits.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t most_negative = std::numeric_limits<int32_t>::min();

using Points = std::initializer_list<std::array<double, 2>>;

Pixel_set pixels(Points points) {
  Pixel_set set;
  for (const auto& p : points) {
    set.x.push_back(p[0]);
    set.y.push_back(p[1]);
  }
  return set;
}

// A step: one pixel per column from x `from` to x `to`, at height y.
Pixel_set row(double from, double to, double y) {
  Pixel_set set;
  for (double x = from; x <= to; ++x) {
    set.x.push_back(x);
    set.y.push_back(y);
  }
  return set;
}

// A riser: one pixel per row at x, from y `from` toward y `to`, in that order.
Pixel_set column(double x, double from, double to) {
  Pixel_set set;
  const double step = from <= to ? 1 : -1;
  // Multiplying by step lets one condition serve both directions and keeps the end included: from
  // 40 to 29 the product falls from 11 to 0, which gives 12 pixels, and turns negative at 28.
  for (double y = from; step * (to - y) >= 0; y += step) {
    set.x.push_back(x);
    set.y.push_back(y);
  }
  return set;
}

Pixel_set joined(std::initializer_list<Pixel_set> parts) {
  Pixel_set set;
  for (const Pixel_set& part : parts) {
    set.x.insert(set.x.end(), part.x.begin(), part.x.end());
    set.y.insert(set.y.end(), part.y.begin(), part.y.end());
  }
  return set;
}

Pixel_set flat_line_then(Pixel_set riser) {
  Pixel_set line;
  // These 19 runs of four give 76 pixels. A riser of five makes the mean count 81 / 20 = 4.05 and
  // one of four makes it 80 / 20 = 4; both lead to a threshold of 5, so only the riser's own count
  // changes sides.
  for (int k = 0; k < 19; ++k) line = joined({line, row(4 * k, 4 * k + 3, 50)});
  return joined({line, riser});
}

// With whole-pixel columns a width of 3.9 puts four columns in each of the first
// compartments (with 4, a pixel on each shared bound would join the lower one); 3.99 does
// so for the first 99.
TEST(StepSizeGraphAlgm, DrawsTheCornersOfStepsAndRisers) {
  // Twelve pixels with mean x = 10 and y from 20 to 60. After two compartments of four the mean
  // count is 20 / 3, whose threshold is 9, so this is a riser. The corner falls midway between the
  // last flat centre and this one, (5.5 + 10) / 2 = 7.75.
  const Pixel_set riser_9_to_11{{9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11},
                                {20, 21, 22, 23, 40, 41, 42, 43, 57, 58, 59, 60}};
  // Nine of the twelve pixels stand at x = 1. The expected corner, 3.5, lies midway between 1 and
  // 6, the mean x of the next four pixels; using the riser's mean x of 14 / 12 would give about
  // 3.58.
  const Pixel_set riser_at_1 = pixels({{1, 20},
                                       {1, 25},
                                       {1, 30},
                                       {1, 35},
                                       {1, 40},
                                       {1, 45},
                                       {1, 50},
                                       {1, 55},
                                       {1, 60},
                                       {0, 60},
                                       {2, 60},
                                       {3, 60}});
  // clang-format off
  const struct {
    std::string name;
    Pixel_set pixels;
    double size;
    Coordinates x_step, y_step;
  } cases[] = {
      {"counts 4, 4, 12, 4, 4: two steps around a riser",
       joined({row(0, 7, 40), column(8, 40, 29), row(12, 19, 20)}), 3.9, {1.5, 9.5, 9.5, 17.5},
       {40, 40, 20, 20}},
      {"counts 4, 4, 12: a step closing with a riser at its far end",
       joined({row(0, 7, 20), riser_9_to_11}), 3.9, {1.5, 7.75, 7.75}, {20, 20, 60}},
      {"a closing riser's far end from a step at 60 is its smallest y",
       joined({row(0, 7, 60), riser_9_to_11}), 3.9, {1.5, 7.75, 7.75}, {60, 60, 20}},
      {"counts 12, 4, 4: a riser opening at its far end",
       joined({riser_at_1,
               pixels({{5, 19}, {7, 19}, {5, 21}, {7, 21}, {9, 19}, {11, 19}, {9, 21}, {11, 21}})}),
       3.9, {3.5, 10}, {60, 20}},
      {"an opening riser's far end from a step at 60 is its smallest y",
       joined({riser_at_1,
               pixels({{5, 59}, {7, 59}, {5, 61}, {7, 61}, {9, 59}, {11, 59}, {9, 61}, {11, 61}})}),
       3.9, {3.5, 10}, {20, 60}},
      {"at a mean count of 5 the threshold is 7, so a count of 6 is flat",
       joined({row(0, 3, 40), pixels({{4, 40}, {5, 39}, {5, 41}, {6, 40}, {7, 40}}),
               pixels({{8, 40}, {9, 40}, {10, 40}, {11, 40}, {10, 39}, {10, 41}})}),
       3.9, {1.5, 58.0 / 6}, {40, 40}},
      {"a count equal to the threshold is a riser", flat_line_then(column(77, 50, 46)), 3.99,
       {1.5, 75.25, 75.25}, {50, 50, 46}},
      {"one pixel fewer, with the threshold unmoved, is flat", flat_line_then(column(77, 50, 47)),
       3.99, {1.5, 75.25, 75.25, 77}, {50, 50, 48.5, 48.5}},
      {"an empty compartment's NaN centre joins every flat one into one step",
       joined({row(0, 3, 40), row(8, 11, 20), column(13, 20, 31)}), 3.9, {1.5, 11.25, 11.25},
       {40, 40, 20}},
      {"a first compartment emptied by a NaN y opens at a NaN centre",
       joined({row(4, 7, 40), pixels({{0, nan}}), row(8, 11, 20), column(13, 20, 31)}), 3.9,
       {nan, 11.25, 11.25}, {nan, nan, 20}},
      {"a last compartment emptied by a NaN y ends at a NaN centre",
       joined({row(0, 3, 40), column(5, 20, 31), row(8, 11, 20), pixels({{12, nan}})}), 3.9,
       {1.5, nan}, {40, 40}},
      {"with no riser a flat line opens and closes with its step", row(0, 11, 30), 3.9,
       {1.5, 9.5}, {30, 30}},
      {"a change of exactly 0.5 percent stays on the step", pixels({{0, 0}, {4, 1}, {8, 200}}),
       3, {0, 6, 6, 8}, {0, 0, 200, 200}},
      {"no pixels", {}, 1, {}, {}},
      {"a NaN first y leaves no flat compartment", pixels({{0, nan}, {5, 1}}), 1, {}, {}},
      {"a NaN size leaves one empty compartment, a riser", row(0, 5, 1), nan, {}, {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Step_size_graph_algm graph(c.pixels.x, c.pixels.y, c.size);
    EXPECT_TRUE(same_list(graph.x_step_func(), c.x_step)) << as_source(graph.x_step_func());
    EXPECT_TRUE(same_list(graph.y_step_func(), c.y_step)) << as_source(graph.y_step_func());
  }
}

// The rows bracket the factor: 5 giving 7 needs more than 1.2, and 4 giving 5 allows at most 1.25.
// A NaN mean, or 2e9 scaled past the 32-bit range, comes out as the most negative integer, which
// is below any pixel count.
TEST(CountThreshold, IsTheCeilingOfTheMeanTimesTheSinglePrecisionFactor) {
  // clang-format off
  const struct {
    double mean;
    int32_t expected;
  } cases[] = {{5, 7},       {10, 13},          {5.6, 7},   {20.0 / 3, 9}, {4, 5},
               {0, 0},       {nan, most_negative}, {2e9, most_negative}};
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mean);
    EXPECT_EQ(count_threshold(c.mean), c.expected);
  }
}

TEST(StepSizeGraphAlgm, RefusesMoreCompartmentsThanA32BitCount) {
  // An extent of 1e300 in steps of 1e-300 needs far more compartments than an int32_t can number,
  // so construction has to throw.
  EXPECT_THROW(Step_size_graph_algm({0, 1e300}, {0, 0}, 1e-300), std::range_error);
}

}  // namespace
}  // namespace plotsift
