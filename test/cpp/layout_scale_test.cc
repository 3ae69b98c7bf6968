// One chart drawn at 1, 3 and 10 times the pixels, every stroke as much wider (a renderer at
// a higher resolution, without anti-aliasing): the frame's ticks and gridlines are found
// alike, where each is measured against the spine's width rather than a number of pixels.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "chart/chart_layout.h"
#include "support/picture.h"

namespace plotsift::axes {
namespace {

const raster::Rgb k_black{0, 0, 0};
const raster::Rgb k_grid{176, 176, 176};

// The 200 x 180 chart of one-pixel strokes: spines on rows 10 and 130 and columns 20 and
// 180, three outward ticks on the bottom and left with a two-glyph label beside each, grey
// gridlines at the ticks; each of its pixels drawn as a block of scale x scale.
Picture scaled_chart(int scale) {
  Picture p(200 * scale, 180 * scale);
  const auto fill = [&](int x0, int y0, int x1, int y1, const raster::Rgb& c) {
    p.fill(x0 * scale, y0 * scale, x1 * scale + scale - 1, y1 * scale + scale - 1, c);
  };
  for (const int y : {40, 70, 100}) fill(21, y, 179, y, k_grid);
  for (const int x : {60, 100, 140}) fill(x, 11, x, 129, k_grid);
  fill(20, 10, 180, 10, k_black);
  fill(20, 130, 180, 130, k_black);
  fill(20, 10, 20, 130, k_black);
  fill(180, 10, 180, 130, k_black);
  for (const int x : {60, 100, 140}) {
    fill(x, 131, x, 135, k_black);
    fill(x - 5, 140, x - 2, 147, k_black);
    fill(x, 140, x + 3, 147, k_black);
  }
  for (const int y : {40, 70, 100}) {
    fill(15, y, 19, y, k_black);
    fill(4, y - 4, 7, y + 3, k_black);
    fill(9, y - 4, 12, y + 3, k_black);
  }
  return p;
}

// The centre of pixel k of the small chart in the scaled one.
double centre(int k, int scale) { return (k + 0.5) * scale - 0.5; }

void expect_near_all(const std::vector<double>& found, const std::vector<int>& at, int scale,
                     const char* what) {
  ASSERT_EQ(found.size(), at.size()) << what;
  for (std::size_t i = 0; i < at.size(); ++i)
    EXPECT_NEAR(found[i], centre(at[i], scale), 0.5 * scale) << what << " " << i;
}

TEST(LayoutScale, TicksAndGridlinesAtEveryScale) {
  for (const int scale : {1, 3, 10}) {
    SCOPED_TRACE(scale);
    const chart::Chart_layout layout = chart::find_chart_layout(scaled_chart(scale).view());
    const Axis_layout& axes = layout.axes;
    std::vector<double> bottom, left;
    for (const Tick_mark& t : axes.ticks[static_cast<std::size_t>(Side::bottom)])
      bottom.push_back(t.position);
    for (const Tick_mark& t : axes.ticks[static_cast<std::size_t>(Side::left)])
      left.push_back(t.position);
    expect_near_all(bottom, {60, 100, 140}, scale, "bottom ticks");
    expect_near_all(left, {40, 70, 100}, scale, "left ticks");
    expect_near_all(axes.gridlines.vertical, {60, 100, 140}, scale, "vertical gridlines");
    expect_near_all(axes.gridlines.horizontal, {40, 70, 100}, scale, "horizontal gridlines");
  }
}

}  // namespace
}  // namespace plotsift::axes
