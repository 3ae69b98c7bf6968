// What the axes are read from: the ink map's grey levels, the frame to a fraction of a
// pixel, tick marks along the spines, the label boxes beside them and the gridlines.
#include "axes/axis_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "analysis/ink_map.h"
#include "chart/chart_layout.h"
#include "support/picture.h"

namespace plotsift::axes {
namespace {

using raster::Rgb;

const Rgb k_black{0, 0, 0};
const Rgb k_grid{176, 176, 176};
const Rgb k_red{214, 39, 40};

// A framed chart: spines on rows 10 and 130 and columns 20 and 180, three outward ticks on
// the bottom and left spines with a two-glyph label beside each, a title farther out, and
// light grey gridlines inside at the ticks.
Picture framed_chart() {
  Picture p(200, 180);
  for (const int y : {40, 70, 100}) p.fill(21, y, 179, y, k_grid);
  for (const int x : {60, 100, 140}) p.fill(x, 11, x, 129, k_grid);
  p.fill(20, 10, 180, 10, k_black).fill(20, 130, 180, 130, k_black);
  p.fill(20, 10, 20, 130, k_black).fill(180, 10, 180, 130, k_black);
  for (const int x : {60, 100, 140}) {
    p.fill(x, 131, x, 135, k_black);
    p.fill(x - 5, 140, x - 2, 147, k_black).fill(x, 140, x + 3, 147, k_black);
  }
  for (const int y : {40, 70, 100}) {
    p.fill(15, y, 19, y, k_black);
    p.fill(4, y - 4, 7, y + 3, k_black).fill(9, y - 4, 12, y + 3, k_black);
  }
  p.fill(70, 165, 130, 172, k_black);
  return p;
}

TEST(InkMap, GreyLevelsAgainstTheBackground) {
  Picture p(4, 1);
  p.fill(1, 0, 1, 0, k_black, 0.5).fill(2, 0, 2, 0, k_red);
  std::uint8_t* transparent = p.at(3, 0);
  transparent[0] = transparent[1] = transparent[2] = transparent[3] = 0;
  const analysis::Ink_map ink(p.view(), Rgb{255, 255, 255});
  struct Row {
    const char* name;
    int x;
    int grey;
    int darkness;
  };
  const Row rows[] = {
      {"the background", 0, 255, 0},
      {"black at half coverage", 1, 128, 127},
      {"a saturated series colour is no ink of the frame", 2, -1, 0},
      {"a transparent pixel is background", 3, 255, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ink.grey(row.x, 0), row.grey);
    EXPECT_EQ(ink.darkness(row.x, 0), row.darkness);
  }
}

TEST(AxisLayout, FrameTicksLabelsAndGridlinesOfAFramedChart) {
  const chart::Chart_layout layout = chart::find_chart_layout(framed_chart().view());
  const Axis_layout& axes = layout.axes;
  EXPECT_DOUBLE_EQ(axes.frame.bottom.centre, 130);
  EXPECT_DOUBLE_EQ(axes.frame.top.centre, 10);
  EXPECT_DOUBLE_EQ(axes.frame.left.centre, 20);
  EXPECT_DOUBLE_EQ(axes.frame.right.centre, 180);
  EXPECT_EQ(axes.frame.box.x0, 20);
  EXPECT_EQ(axes.frame.box.y1, 130);

  const auto& bottom = axes.ticks[static_cast<std::size_t>(Side::bottom)];
  ASSERT_EQ(bottom.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(bottom[i].position, 60.0 + 40.0 * static_cast<double>(i));
    EXPECT_EQ(bottom[i].length, 5);
    EXPECT_TRUE(bottom[i].outward);
  }
  EXPECT_EQ(axes.ticks[static_cast<std::size_t>(Side::left)].size(), 3u);

  // Two glyphs a label; the title lies farther out and is no tick label.
  const auto& labels = axes.labels.sides[static_cast<std::size_t>(Side::bottom)];
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].x0, 55);
  EXPECT_EQ(labels[0].x1, 63);
  EXPECT_EQ(labels[0].y0, 140);
  const auto& left = axes.labels.sides[static_cast<std::size_t>(Side::left)];
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[1].x0, 4);
  EXPECT_EQ(left[1].x1, 12);
  EXPECT_EQ(axes.labels.lines.size(), 7u);

  EXPECT_EQ(axes.gridlines.vertical, (std::vector<double>{60, 100, 140}));
  EXPECT_EQ(axes.gridlines.horizontal, (std::vector<double>{40, 70, 100}));
}

// A spine anti-aliased over two rows lies between them, weighted by their darkness; the
// calibration of the axis takes its pixel from here.
TEST(AxisLayout, SpineCentreToAFractionOfAPixel) {
  struct Row {
    const char* name;
    Rgb upper;
    Rgb lower;
    double centre;
  };
  const Rgb half{128, 128, 128};
  const Rgb dark{51, 51, 51};
  const Rgb light{153, 153, 153};
  const Row rows[] = {
      {"one black row", k_black, {255, 255, 255}, 130},
      {"split evenly", half, half, 130.5},
      // Darkness 204 and 102: 130 + 102 / 306.
      {"mostly on the upper row", dark, light, 130 + 1.0 / 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture p(200, 150);
    p.fill(20, 130, 180, 130, row.upper).fill(20, 131, 180, 131, row.lower);
    p.fill(20, 10, 20, 129, k_black);
    const Axis_layout axes = chart::find_chart_layout(p.view()).axes;
    ASSERT_TRUE(axes.frame.bottom.found);
    EXPECT_NEAR(axes.frame.bottom.centre, row.centre, 1e-9);
  }
}

// Which long strokes are spines, and where the plot area lies without a full frame.
TEST(AxisLayout, SpinesOfPartialFrames) {
  struct Row {
    const char* name;
    void (*paint)(Picture&);
    bool bottom;
    bool left;
    int y1;  // the plot area's lowest row, -1 when there is none
  };
  const Row rows[] = {
      {"a lone x axis counts as the bottom, even drawn high",
       [](Picture& p) { p.fill(20, 40, 180, 40, k_black); }, true, false, 40},
      {"a long red series line is no spine", [](Picture& p) { p.fill(20, 130, 180, 131, k_red); },
       false, false, -1},
      {"an x and a y axis without the top and right",
       [](Picture& p) { p.fill(20, 130, 180, 130, k_black).fill(20, 10, 20, 130, k_black); }, true,
       true, 130},
      // Found by the fuzzer: the box ran from the y axis' top down to the x axis above it.
      {"an x axis above the whole y axis encloses no plot area",
       [](Picture& p) { p.fill(20, 5, 180, 5, k_black).fill(20, 40, 20, 140, k_black); }, true,
       true, -1},
      {"a short dark stroke is data, not a spine",
       [](Picture& p) { p.fill(20, 130, 60, 130, k_black); }, false, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture p(200, 150);
    row.paint(p);
    const Plot_frame frame = chart::find_chart_layout(p.view()).axes.frame;
    EXPECT_EQ(frame.bottom.found, row.bottom);
    EXPECT_EQ(frame.left.found, row.left);
    if (row.y1 >= 0) {
      EXPECT_EQ(frame.box.y1, row.y1);
    } else {
      EXPECT_TRUE(frame.box.x0 > frame.box.x1 && frame.box.y0 > frame.box.y1);
    }
  }
}

// Strokes off a spine that are too wide, too long or too short are no ticks.
TEST(AxisLayout, TickMarksAmongOtherStrokesOffTheSpine) {
  Picture p(200, 150);
  p.fill(20, 100, 180, 100, k_black).fill(20, 10, 20, 100, k_black);
  p.fill(40, 101, 40, 104, k_black);    // a tick
  p.fill(60, 101, 71, 104, k_black);    // a bar 12 px wide touching the spine
  p.fill(90, 101, 90, 140, k_black);    // a line far longer than a tick
  p.fill(110, 101, 110, 101, k_black);  // a one-pixel fringe
  p.fill(130, 96, 131, 99, k_black);    // an inward tick two pixels wide
  const Axis_layout axes = chart::find_chart_layout(p.view()).axes;
  const auto& ticks = axes.ticks[static_cast<std::size_t>(Side::bottom)];
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_DOUBLE_EQ(ticks[0].position, 40);
  EXPECT_TRUE(ticks[0].outward);
  EXPECT_DOUBLE_EQ(ticks[1].position, 130.5);
  EXPECT_FALSE(ticks[1].outward);
  EXPECT_EQ(ticks[1].width, 2);
}

// A tick blurred as a scan or an upscale blurs it keeps its ink across five columns, the
// darkest under the stroke darkness; a light grey stroke of the same length is no tick.
TEST(AxisLayout, BlurredTicksAndLightStrokes) {
  struct Row {
    const char* name;
    std::vector<double> shades;  // darkness shares across the stroke, left to right
    bool tick;
  };
  // Darkness 97 at the centre, 55 and 13 beside it: 233 in all (as measured on a scan).
  const Row rows[] = {
      {"crisp and black", {1}, true},
      {"blurred black", {0.05, 0.22, 0.38, 0.22, 0.05}, true},
      {"blurred black between two columns", {0.08, 0.3, 0.3, 0.08}, true},
      {"light grey with a JPEG fringe", {0.06, 0.31, 0.06}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture p(200, 150);
    p.fill(20, 100, 180, 100, k_black).fill(20, 10, 20, 100, k_black);
    for (std::size_t k = 0; k < row.shades.size(); ++k) {
      const int x = 80 + static_cast<int>(k);
      p.fill(x, 101, x, 105, k_black, row.shades[k]);
    }
    const chart::Chart_layout layout = chart::find_chart_layout(p.view());
    const auto& ticks = layout.axes.ticks[0];
    EXPECT_EQ(ticks.size(), row.tick ? 1u : 0u);
  }
}

TEST(AxisLayout, EmptyAndTransparentImagesHaveNoFrame) {
  Picture transparent(30, 20);
  for (std::size_t i = 3; i < transparent.bytes.size(); i += 4) transparent.bytes[i] = 0;
  Picture empty(0, 0);
  // Found by the fuzzer: rows no pixel wide once held a spine of length 0.
  Picture no_width(0, 80);
  for (const Picture* p : {&transparent, &empty, &no_width}) {
    const Axis_layout axes = chart::find_chart_layout(p->view()).axes;
    EXPECT_FALSE(axes.frame.bottom.found || axes.frame.left.found);
    EXPECT_TRUE(axes.labels.lines.empty());
  }
}

}  // namespace
}  // namespace plotsift::axes
