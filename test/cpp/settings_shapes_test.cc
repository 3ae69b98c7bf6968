// The bar, histogram and step readings of the settings: what other ink bridges, where
// touching bins are cut, and which hidden levels are filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "settings/bar_plan.h"
#include "settings/histogram_bins.h"
#include "settings/step_pixels.h"

namespace plotsift::settings {
namespace {

constexpr std::uint8_t red[3] = {220, 30, 30};
constexpr std::uint8_t blue[3] = {30, 60, 220};
constexpr std::uint8_t white_rgb[3] = {255, 255, 255};

// A white RGBA picture; the pixels painted red are the series mask, listed row-major.
struct Picture {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;
  Picture(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 255) {}
  Picture& fill(int x0, int y0, int x1, int y1, const std::uint8_t* rgb) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        std::copy(rgb, rgb + 3, bytes.begin() + (static_cast<std::size_t>(y) * width + x) * 4);
      }
    }
    return *this;
  }
  raster::Rgba_view view() const { return {bytes.data(), width, height}; }
  Pixel_list red_pixels() const {
    Pixel_list out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        if (p[0] == red[0] && p[1] == red[1] && p[2] == red[2]) {
          out.xs.push_back(x);
          out.ys.push_back(y);
        }
      }
    }
    return out;
  }
};

const raster::Rgb white = {255, 255, 255};

TEST(BarsOnBaseline, OtherInkAcrossABarIsBridgedAndAGapIsNot) {
  // A bar 10 columns wide on a baseline at y = 49, with 8 rows at y = 30..37 hidden, and a
  // swatch of the series colour above the plot. Gaps of 3 px are stepped over in a plot
  // 100 px high; this one is longer.
  Picture covered(60, 100);
  covered.fill(10, 20, 19, 49, red).fill(40, 5, 45, 8, red).fill(0, 30, 59, 37, blue);
  const auto columns =
      bars_on_baseline(covered.red_pixels(), true, 100, Other_ink(covered.view(), white));
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(columns->baseline, 49);
  ASSERT_EQ(columns->spans.size(), 10u);
  for (const Bar_span& span : columns->spans) {
    EXPECT_EQ(span.first, 20) << "column " << span.at;
    EXPECT_EQ(span.last, 49);
  }
  // Filled through the band, 10 columns of 30 rows; the swatch is not a bar.
  EXPECT_EQ(columns->pixels.size(), 300u);
  // Through a white gap the walk stops, and the 100 pixels above it with the swatch are
  // more than a fifth of the ink: not bars on a baseline.
  Picture gap = covered;
  gap.fill(0, 30, 59, 37, white_rgb);
  EXPECT_FALSE(bars_on_baseline(gap.red_pixels(), true, 100, Other_ink(gap.view(), white)));
}

TEST(CutBins, TouchingBinsOfOneHeightComeApart) {
  // Eight bins 10 columns wide; the first two share a height, as do the fourth and fifth.
  const double tops[8] = {30, 30, 50, 20, 20, 40, 45, 35};
  std::vector<Bar_span> spans;
  for (int x = 0; x < 80; ++x) spans.push_back({static_cast<double>(x), 99 - tops[x / 10], 99});
  const auto bins = cut_bins(spans);
  ASSERT_TRUE(bins.has_value());
  EXPECT_EQ(bins->bins, 8);
  EXPECT_EQ(bins->bin_width, 10);
  const auto has_column = [&](double x) {
    return std::find(bins->pixels.xs.begin(), bins->pixels.xs.end(), x) != bins->pixels.xs.end();
  };
  // The unseen edge between the first two bins, at 9.5, loses a column on each side.
  EXPECT_FALSE(has_column(9));
  EXPECT_FALSE(has_column(10));
  EXPECT_TRUE(has_column(8));
  EXPECT_TRUE(has_column(11));
}

TEST(StepPixels, ALevelHiddenByAnotherSeriesIsFilled) {
  // A step line one pixel wide: y = 50 for x = 0..59, a riser at x = 60 up to y = 20 and a
  // level y = 20 for x = 60..99; another series hides x = 30..44 of the lower level.
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden by blue" : "a white gap");
    Picture picture(100, 70);
    picture.fill(0, 50, 59, 50, red).fill(60, 20, 60, 50, red).fill(60, 20, 99, 20, red);
    picture.fill(30, 50, 44, 50, hidden ? blue : white_rgb);
    const Step_pixels step =
        step_pixels(picture.red_pixels(), {}, Other_ink(picture.view(), white), 4, 1);
    EXPECT_EQ(step.filled, hidden ? 15 : 0);
    const auto at = [&](double x, double y) {
      for (std::size_t i = 0; i < step.pixels.size(); ++i) {
        if (step.pixels.xs[i] == x && step.pixels.ys[i] == y) return true;
      }
      return false;
    };
    EXPECT_EQ(at(37, 50), hidden);
    EXPECT_TRUE(at(10, 50));
  }
}

}  // namespace
}  // namespace plotsift::settings
