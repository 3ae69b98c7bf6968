// Series inks that are not a solid fill: outlines filled to the shapes they stand for, so
// the marker split finds open markers and crosses at their centres, and bars drawn as
// outlines or hatching come back as whole bars; frames, loops and bends stay as drawn.
// Strokes thinner than a pixel are read from their own blend.
#include "analysis/outline_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/blend.h"
#include "analysis/marker_split.h"
#include "analysis/series_mask.h"
#include "analysis/thin_strokes.h"
#include "support/picture.h"

namespace plotsift::analysis {
namespace {

constexpr int k_side = 200;

// A 200 x 200 plot whose mask is drawn by `draw(set)`.
Series_mask mask_of(const std::function<void(const std::function<void(int, int)>&)>& draw) {
  Series_mask mask;
  mask.area = {0, 0, k_side - 1, k_side - 1};
  mask.box = mask.area;
  mask.bits.assign(static_cast<std::size_t>(k_side) * k_side, 0);
  draw([&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * k_side + x] = 1; });
  mask.pieces = find_blobs(mask.bits, k_side, k_side);
  return mask;
}

void ring(const std::function<void(int, int)>& set, double cx, double cy, double r) {
  for (int y = 0; y < k_side; ++y) {
    for (int x = 0; x < k_side; ++x) {
      if (std::abs(std::hypot(x - cx, y - cy) - r) <= 0.6) set(x, y);
    }
  }
}

void segment(const std::function<void(int, int)>& set, double x0, double y0, double x1, double y1) {
  const int steps = static_cast<int>(4 * std::hypot(x1 - x0, y1 - y0)) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    set(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
        static_cast<int>(std::lround(y0 + t * (y1 - y0))));
  }
}

void rectangle(const std::function<void(int, int)>& set, int x0, int y0, int x1, int y1) {
  segment(set, x0, y0, x1, y0);
  segment(set, x1, y0, x1, y1);
  segment(set, x1, y1, x0, y1);
  segment(set, x0, y1, x0, y0);
}

std::int64_t count(const std::vector<std::uint8_t>& bits, int x0, int y0, int x1, int y1) {
  std::int64_t n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += bits[static_cast<std::size_t>(y) * k_side + x];
  }
  return n;
}

struct Marker_row {
  const char* name;
  std::function<void(const std::function<void(int, int)>&)> draw;
  std::vector<std::pair<double, double>> centres;
};

// Before filling, none of these has a marker: a one-pixel outline has no depth.
TEST(OutlineFill, OpenMarkersAndCrossesAreFoundAtTheirCentres) {
  const Marker_row rows[] = {
      {"open circles",
       [](const auto& set) {
         ring(set, 40, 50, 4);
         ring(set, 120, 90, 4);
       },
       {{40, 50}, {120, 90}}},
      {"an open triangle",
       [](const auto& set) {
         segment(set, 60, 40, 52, 54);
         segment(set, 52, 54, 68, 54);
         segment(set, 68, 54, 60, 40);
       },
       {{60, 49.3}}},
      {"open squares and diamonds",
       [](const auto& set) {
         rectangle(set, 30, 30, 38, 38);
         segment(set, 100, 95, 105, 100);
         segment(set, 105, 100, 100, 105);
         segment(set, 100, 105, 95, 100);
         segment(set, 95, 100, 100, 95);
       },
       {{34, 34}, {100, 100}}},
      {"a plus, a cross and an asterisk",
       [](const auto& set) {
         segment(set, 26, 30, 34, 30);
         segment(set, 30, 26, 30, 34);
         segment(set, 76, 76, 84, 84);
         segment(set, 76, 84, 84, 76);
         for (int k = 0; k < 8; ++k)
           segment(set, 150, 150, 150 + 5 * std::sin(k * 0.7854), 150 - 5 * std::cos(k * 0.7854));
       },
       {{30, 30}, {80, 80}, {150, 150}}},
      {"an open circle broken at one side",
       [](const auto& set) {
         ring(
             [&](int x, int y) {
               if (x < 74 || std::abs(y - 70) > 1) set(x, y);
             },
             70, 70, 4.5);
       },
       {{70, 70}}},
      {"an open circle on its line",
       [](const auto& set) {
         segment(set, 10, 60, 190, 60);
         ring(set, 100, 60, 5);
       },
       {{100, 60}}},
  };
  for (const Marker_row& row : rows) {
    SCOPED_TRACE(row.name);
    Series_mask mask = mask_of(row.draw);
    const Outline_fill filled = fill_outlines(mask, largest_marker_side(mask.area));
    EXPECT_TRUE(filled.any());
    mask.bits = filled.bits;
    mask.pieces = find_blobs(mask.bits, k_side, k_side);
    const Marker_split split = split_markers(mask);
    ASSERT_EQ(split.marker_blobs.size(), row.centres.size());
    for (std::size_t k = 0; k < row.centres.size(); ++k) {
      const Blob& blob = split.marker_blobs[k];
      EXPECT_NEAR(blob.sum_x / blob.pixels, row.centres[k].first, 0.7);
      EXPECT_NEAR(blob.sum_y / blob.pixels, row.centres[k].second, 0.7);
    }
  }
}

struct Bar_row {
  const char* name;
  std::function<void(const std::function<void(int, int)>&)> draw;
  Pixel_box inside;  // filled after
};

TEST(OutlineFill, OutlinedAndHatchedBarsAreWholeBars) {
  const Bar_row rows[] = {
      {"an outlined bar",
       [](const auto& set) { rectangle(set, 40, 60, 80, 190); },
       {41, 61, 79, 189}},
      {"touching outlined bars",
       [](const auto& set) {
         rectangle(set, 40, 60, 80, 190);
         rectangle(set, 80, 100, 120, 190);
       },
       {81, 101, 119, 189}},
      {"a hatched bar",
       [](const auto& set) {
         rectangle(set, 40, 60, 80, 190);
         const auto inside = [&](int x, int y) {
           if (y >= 60 && y <= 190) set(x, y);
         };
         for (int k = -40; k < 130; k += 8) segment(inside, 40, 60 + k, 80, 100 + k);
       },
       {41, 61, 79, 189}},
  };
  for (const Bar_row& row : rows) {
    SCOPED_TRACE(row.name);
    const Series_mask mask = mask_of(row.draw);
    const Pixel_box& in = row.inside;
    const std::int64_t area = static_cast<std::int64_t>(in.width()) * in.height();
    ASSERT_LT(count(mask.bits, in.x0, in.y0, in.x1, in.y1), area / 2);
    const Outline_fill filled = fill_outlines(mask, largest_marker_side(mask.area));
    EXPECT_EQ(count(filled.bits, in.x0, in.y0, in.x1, in.y1), area);
  }
}

TEST(OutlineFill, FramesLoopsAndBendsStayAsDrawn) {
  const Marker_row rows[] = {
      {"the plot's frame", [](const auto& set) { rectangle(set, 2, 2, 197, 197); }, {}},
      {"a loop of a line wider than a marker",
       [](const auto& set) { ring(set, 100, 100, 40); },
       {}},
      {"the bend of a dashed line",
       [](const auto& set) {
         segment(set, 50, 50, 56, 58);
         segment(set, 56, 58, 62, 50);
       },
       {}},
      {"a straight dash", [](const auto& set) { segment(set, 50, 50, 58, 56); }, {}},
  };
  for (const Marker_row& row : rows) {
    SCOPED_TRACE(row.name);
    const Series_mask mask = mask_of(row.draw);
    const Outline_fill filled = fill_outlines(mask, largest_marker_side(mask.area));
    EXPECT_FALSE(filled.any());
    EXPECT_EQ(filled.bits, mask.bits);
  }
}

const Rgb k_white{255, 255, 255};
const Rgb k_blue{0, 0, 255};

// A stroke 0.75 px wide (R's default line) covers at most three quarters of a pixel; a
// line of whole pixels covers them whole, and keeps the usual one half.
TEST(ThinStrokes, LeastCoverageComesFromTheStrokesOwnBlend) {
  struct Row {
    const char* name;
    double darkest;
    double least;
  };
  const Row rows[] = {
      {"a solid stroke", 1.0, 0.5},
      {"a 0.75 px stroke", 0.75, 0.3},
      {"a very faint stroke stops at a quarter", 0.3, 0.25},
      {"no pixel of the ink", 0, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(least_coverage(row.darkest), row.least);
  }
  Picture thin(120, 40);
  // A horizontal stroke 0.75 px wide, straddling two rows as 0.45 and 0.3 of each pixel.
  thin.fill(10, 20, 110, 20, k_blue, 0.45).fill(10, 21, 110, 21, k_blue, 0.3);
  const Ink_model ink(k_blue, {k_white}, {});
  EXPECT_NEAR(darkest_coverage(thin.view(), ink, {0, 0, 119, 39}, false), 0.45, 0.01);
  Picture solid(120, 40);
  solid.fill(10, 20, 110, 21, k_blue);
  EXPECT_NEAR(darkest_coverage(solid.view(), ink, {0, 0, 119, 39}, false), 1.0, 0.01);
  // A line 1.5 px wide blurred by a 2x resampling covers two rows at 0.75: a pixel and a
  // half of ink across it, no thin stroke.
  Picture blurred(120, 40);
  blurred.fill(10, 20, 110, 21, k_blue, 0.75);
  EXPECT_DOUBLE_EQ(darkest_coverage(blurred.view(), ink, {0, 0, 119, 39}, false), 1.0);
}

// With the least coverage lowered to the stroke's own half, both rows of the thin stroke
// above are series pixels; with the fixed one half, neither is.
TEST(ThinStrokes, AThinStrokeIsWholeInTheMask) {
  Picture thin(120, 40);
  thin.fill(10, 20, 110, 20, k_blue, 0.45).fill(10, 21, 110, 21, k_blue, 0.3);
  Ink_model ink(k_blue, {k_white}, {});
  const Mask_request request{{0, 0, 119, 39}, {}, k_white, 0};
  const auto pixels = [&](const Ink_model& model) {
    std::int64_t n = 0;
    for (const std::uint8_t b : build_series_mask(thin.view(), model, request).bits) n += b;
    return n;
  };
  EXPECT_EQ(pixels(ink), 0);
  ink.set_least_coverage(least_coverage(darkest_coverage(thin.view(), ink, request.box, false)));
  EXPECT_EQ(pixels(ink), 202);
}

}  // namespace
}  // namespace plotsift::analysis
