// Runs along the axes (step lines) and dash gaps, the line statistics of a series mask.
#include "settings/line_shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace plotsift::settings {
namespace {

struct Bits {
  int width;
  int height;
  std::vector<std::uint8_t> bits;
  Bits(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w) * h, 0) {}
  Bits& fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) bits[static_cast<std::size_t>(y) * width + x] = 1;
    return *this;
  }
};

TEST(AxisRuns, StepsLieInRunsAndADiagonalDoesNot) {
  // Two levels 20 long joined by a riser 10 high, all one pixel wide.
  Bits steps(40, 20);
  steps.fill(0, 15, 19, 15).fill(20, 5, 20, 15).fill(20, 5, 39, 5);
  const Axis_runs runs = axis_runs(steps.bits, steps.width, steps.height, 4);
  EXPECT_EQ(runs.horizontal_runs, 2);
  EXPECT_EQ(runs.vertical_runs, 1);
  EXPECT_DOUBLE_EQ(runs.share, 1);
  Bits diagonal(20, 20);
  for (int i = 0; i < 20; ++i) diagonal.fill(i, i, i, i);
  const Axis_runs none = axis_runs(diagonal.bits, 20, 20, 4);
  EXPECT_EQ(none.horizontal_runs + none.vertical_runs, 0);
  EXPECT_DOUBLE_EQ(none.share, 0);
}

// `count` pieces two pixels thick in a row, `gap` blank columns apart, every other one
// `other` long instead of `length`.
std::vector<Blob_shape> dashes(int count, int length, int gap, int other) {
  std::vector<Blob_shape> blobs;
  int x0 = 0;
  for (int k = 0; k < count; ++k, x0 += gap) {
    const int len = k % 2 ? other : length;
    blobs.push_back({{x0, 10, x0 + len - 1, 11}, 2 * len, x0 + len / 2.0, 10.5});
    x0 += len;
  }
  return blobs;
}

TEST(DashSize, FollowsTheGapBetweenAlikePieces) {
  struct Row {
    const char* name;
    std::vector<Blob_shape> blobs;
    bool found;
    double gap;
    int size;
  };
  const Row rows[] = {
      // Gap 5: 1.5 x size must pass 5 + 2 coordinates, so size ceil(7 / 1.5) = 5.
      {"ten dashes 5 px apart", dashes(10, 12, 5, 12), true, 5, 5},
      {"touching pieces", dashes(10, 12, 0, 12), true, 0, 2},
      {"too few pieces", dashes(7, 12, 5, 12), false, 0, 0},
      {"pieces unlike each other (a stroke falling apart)", dashes(10, 3, 5, 12), false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::size_t total = 0;
    for (const Blob_shape& b : row.blobs) total += static_cast<std::size_t>(b.pixels);
    const auto found = dash_size(row.blobs, total);
    ASSERT_EQ(found.has_value(), row.found);
    if (!found) continue;
    EXPECT_DOUBLE_EQ(found->gap, row.gap);
    EXPECT_EQ(found->size, row.size);
  }
  // One piece holding most of the pixels is a line broken once, not dashes.
  std::vector<Blob_shape> broken = dashes(10, 4, 5, 4);
  broken[0].pixels = 400;
  EXPECT_FALSE(dash_size(broken, 400 + 9 * 8).has_value());
}

}  // namespace
}  // namespace plotsift::settings
