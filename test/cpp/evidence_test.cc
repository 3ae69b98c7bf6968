// The evidence readers on charts drawn here pixel by pixel: whiskers, boxes, a band and
// stacked segments of known extent, and shapes that must not pass for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "evidence/bar_segments.h"
#include "evidence/box_plots.h"
#include "evidence/confidence_band.h"
#include "evidence/error_bars.h"

namespace {

using plotsift::raster::Pixel_box;
using plotsift::raster::Rgb;

const Rgb k_white{255, 255, 255};
const Rgb k_blue{31, 119, 180};
const Rgb k_orange{255, 127, 14};
const Rgb k_black{0, 0, 0};

struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;

  Canvas(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 255) {}

  // Both corners included.
  void fill(int x0, int y0, int x1, int y1, const Rgb& c, double alpha = 1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = static_cast<std::uint8_t>(std::lround(alpha * c.r + (1 - alpha) * p[0]));
        p[1] = static_cast<std::uint8_t>(std::lround(alpha * c.g + (1 - alpha) * p[1]));
        p[2] = static_cast<std::uint8_t>(std::lround(alpha * c.b + (1 - alpha) * p[2]));
      }
    }
  }
  // A ring one pixel wide, for an outlier mark.
  void ring(int cx, int cy, double r, const Rgb& c) {
    for (int y = cy - 6; y <= cy + 6; ++y) {
      for (int x = cx - 6; x <= cx + 6; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (std::abs(d - r) <= 0.7) fill(x, y, x, y, c);
      }
    }
  }
  plotsift::raster::Rgba_view view() const { return {bytes.data(), width, height}; }
  Pixel_box whole() const { return {0, 0, width - 1, height - 1}; }
};

// A square marker at (100, 100) with a 2 px whisker from row `top` to row `bottom`.
Canvas marker_with_whisker(int top, int bottom, bool caps, const Rgb& whisker) {
  Canvas c(200, 200);
  c.fill(99, top, 100, bottom, whisker);
  if (caps) {
    c.fill(94, top, 105, top + 1, whisker);
    c.fill(94, bottom - 1, 105, bottom, whisker);
  }
  c.fill(96, 96, 104, 104, k_blue);
  return c;
}

plotsift::evidence::Error_bars read_marker(const Canvas& c, double stroke = 2) {
  plotsift::evidence::Error_bar_request r;
  r.inner = c.whole();
  r.background = k_white;
  r.color = k_blue;
  r.stroke = stroke;
  r.xs = std::vector<double>{100};
  r.ys = std::vector<double>{100};
  return plotsift::evidence::read_error_bars(c.view(), r);
}

TEST(ErrorBars, WhiskerEndsOfAMarker) {
  struct Case {
    std::string name;
    bool caps;
    Rgb whisker;
  };
  const Case cases[] = {
      {"capped, series colour", true, k_blue},
      {"no caps, series colour", false, k_blue},
      {"capped, black", true, k_black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = read_marker(marker_with_whisker(60, 150, c.caps, c.whisker));
    ASSERT_EQ(found.vertical, 1);
    EXPECT_NEAR(found.bars[0].upper, 60, 1);
    EXPECT_NEAR(found.bars[0].lower, 150, 1);
    EXPECT_TRUE(std::isnan(found.bars[0].left));
    EXPECT_NEAR(found.color.r, c.whisker.r, 1);
  }
}

// A line that leaves the marker steeply runs down its column for a while, then sideways.
TEST(ErrorBars, ASteepLineThroughAMarkerIsNoWhisker) {
  Canvas c(200, 200);
  for (int step = 0; step < 60; ++step) {
    const int x = 100 + step / 3;
    c.fill(x - 1, 100 + step, x, 100 + step, k_blue);
    c.fill(200 - x - 1, 100 - step, 200 - x, 100 - step, k_blue);
  }
  c.fill(96, 96, 104, 104, k_blue);
  const auto found = read_marker(c);
  EXPECT_EQ(found.vertical, 0);
  EXPECT_TRUE(std::isnan(found.bars[0].lower));
  EXPECT_TRUE(std::isnan(found.bars[0].upper));
}

// A black error bar on a blue bar: its lower half is drawn over the bar.
TEST(ErrorBars, OnABarBothHalves) {
  Canvas c(200, 200);
  c.fill(80, 100, 120, 190, k_blue);
  c.fill(99, 70, 100, 130, k_black);
  c.fill(95, 70, 104, 71, k_black);
  c.fill(95, 129, 104, 130, k_black);
  plotsift::evidence::Error_bar_request r;
  r.inner = c.whole();
  r.background = k_white;
  r.color = k_blue;
  r.on_bars = true;
  r.xs = std::vector<double>{100};
  r.ys = std::vector<double>{100};
  const auto found = plotsift::evidence::read_error_bars(c.view(), r);
  ASSERT_EQ(found.vertical, 1);
  EXPECT_NEAR(found.bars[0].upper, 70, 1);
  EXPECT_NEAR(found.bars[0].lower, 130, 1);
}

const Rgb k_green{44, 160, 44};

// A box from row 100 to 200 (2 px outline), median at 150 in orange, whiskers to rows 60
// and 240 with caps, and an outlier ring at row 30. Transposed for a horizontal box. With
// a mean row, a green triangle 9 px tall centred there (its centroid lies lower).
Canvas box_chart(bool transposed, int mean = -1) {
  Canvas c(300, 300);
  const auto rect = [&](int x0, int y0, int x1, int y1, const Rgb& color) {
    if (transposed) return c.fill(y0, x0, y1, x1, color);
    c.fill(x0, y0, x1, y1, color);
  };
  rect(100, 100, 160, 101, k_black);
  rect(100, 199, 160, 200, k_black);
  rect(100, 100, 101, 200, k_black);
  rect(159, 100, 160, 200, k_black);
  rect(102, 150, 158, 151, k_orange);
  rect(129, 60, 131, 99, k_black);
  rect(129, 201, 131, 240, k_black);
  rect(115, 60, 145, 61, k_black);
  rect(115, 239, 145, 240, k_black);
  if (transposed) {
    c.ring(30, 130, 4, k_black);
  } else {
    c.ring(130, 30, 4, k_black);
  }
  for (int k = 0; mean >= 0 && k < 9; ++k)
    rect(130 - k / 2, mean - 4 + k, 130 + k / 2, mean - 4 + k, k_green);
  return c;
}

plotsift::evidence::Box_plots read_boxes(const Canvas& c) {
  plotsift::evidence::Box_plot_request r;
  r.inner = c.whole();
  r.background = k_white;
  return plotsift::evidence::read_box_plots(c.view(), r);
}

TEST(BoxPlots, FiveNumbersAndOutlier) {
  for (const bool transposed : {false, true}) {
    SCOPED_TRACE(transposed ? "horizontal" : "vertical");
    const auto found = read_boxes(box_chart(transposed));
    ASSERT_EQ(found.boxes.size(), 1u);
    EXPECT_EQ(found.vertical, !transposed);
    const auto& b = found.boxes[0];
    EXPECT_NEAR(b.position, 130, 1);
    // Vertical boxes have their low values at the bottom (large rows), horizontal ones
    // at the left (small columns).
    const double low = transposed ? 60 : 240;
    const double high = transposed ? 240 : 60;
    EXPECT_NEAR(b.min, low, 1.5);
    EXPECT_NEAR(b.max, high, 1.5);
    EXPECT_NEAR(b.q1, transposed ? 100 : 200, 1.5);
    EXPECT_NEAR(b.q3, transposed ? 200 : 100, 1.5);
    EXPECT_NEAR(b.median, 150.5, 1);
    EXPECT_TRUE(std::isnan(b.mean));
    ASSERT_EQ(b.outliers.size(), 1u);
    EXPECT_NEAR(b.outliers[0], 30, 1);
  }
}

// The mean marker off the median, and on it (drawn over the median line).
TEST(BoxPlots, MeanMarker) {
  for (const int mean : {175, 150}) {
    SCOPED_TRACE(mean);
    const auto found = read_boxes(box_chart(false, mean));
    ASSERT_EQ(found.boxes.size(), 1u);
    EXPECT_NEAR(found.boxes[0].median, 150.5, 1);
    EXPECT_NEAR(found.boxes[0].mean, mean, 1);
  }
}

// On a grey panel with a white gridline at the box's position (ggplot2 draws one at every
// category, under the boxes): the whiskers end where their line does, not the gridline.
TEST(BoxPlots, WhiskersOverAGridlineOfTheirCategory) {
  const Rgb grey{235, 235, 235};
  Canvas c(300, 300);
  c.fill(0, 0, 299, 299, grey);
  c.fill(129, 0, 131, 299, k_white);
  c.fill(102, 102, 158, 198, k_white);
  // The box and its whiskers, not its outlier (one standing on the gridline would end the
  // upper whisker there).
  const Canvas box = box_chart(false);
  for (std::size_t i = 300 * 50 * 4; i < box.bytes.size(); i += 4) {
    if (box.bytes[i] != 255 || box.bytes[i + 1] != 255) std::copy_n(&box.bytes[i], 4, &c.bytes[i]);
  }
  plotsift::evidence::Box_plot_request r;
  r.inner = c.whole();
  r.background = grey;
  const auto found = plotsift::evidence::read_box_plots(c.view(), r);
  ASSERT_EQ(found.boxes.size(), 1u);
  EXPECT_NEAR(found.boxes[0].max, 60, 1.5);
  EXPECT_NEAR(found.boxes[0].min, 240, 1.5);
}

// Filled markers with whiskers have a body and whiskers too, but no outline unlike their
// inside: no box.
TEST(BoxPlots, AMarkerWithErrorBarsIsNoBox) {
  const auto found = read_boxes(marker_with_whisker(60, 150, true, k_blue));
  EXPECT_TRUE(found.boxes.empty());
}

// A blue band at 0.25 from row 80 to 119 around a line at rows 99-100; on a grey plot its
// white gridlines run under the band (ggplot2's panel), where the shade is lighter.
TEST(ConfidenceBand, EdgesOfAnAlphaBlend) {
  struct Case {
    std::string name;
    Rgb background;
    std::vector<int> gridlines;  // first rows of 2 px white gridlines
    int across = -1;             // first row of a 3 px black line drawn over the band
  };
  const Case cases[] = {
      {"on white", k_white, {}},
      {"on grey, over white gridlines", Rgb{235, 235, 235}, {60, 84, 112, 140}},
      {"its lower edge under a line", k_white, {}, 118},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    Canvas c(300, 200);
    c.fill(0, 0, 299, 199, one.background);
    for (const int row : one.gridlines) c.fill(0, row, 299, row + 1, k_white);
    c.fill(0, 80, 299, 119, k_blue, 0.25);
    c.fill(0, 99, 299, 100, k_blue);
    if (one.across >= 0) c.fill(0, one.across, 299, one.across + 2, k_black);
    plotsift::evidence::Band_request r;
    r.inner = c.whole();
    r.background = one.background;
    r.color = k_blue;
    r.stroke = 2;
    for (int x = 10; x < 300; x += 10) {
      r.xs.push_back(x);
      r.ys.push_back(99.5);
    }
    const auto band = plotsift::evidence::read_confidence_band(c.view(), r);
    EXPECT_NEAR(band.alpha, 0.25, 0.02);
    EXPECT_EQ(band.points_with_band, static_cast<int>(r.xs.size()));
    for (std::size_t i = 0; i < r.xs.size(); ++i) {
      EXPECT_NEAR(band.upper[i], 79.5, 0.6);
      EXPECT_NEAR(band.lower[i], 119.5, 0.6);
    }
  }
}

// Two bands at 0.25 that overlap over rows 100-119: blue from 80 to 119 around its line at
// rows 89-90, orange drawn over it from 100 to 159 around its line at 139-140. Each reads
// its own edges through the overlap, the other series' colour given.
TEST(ConfidenceBand, EdgesThroughAnotherSeriesBand) {
  Canvas c(300, 200);
  c.fill(0, 80, 299, 119, k_blue, 0.25);
  c.fill(0, 89, 299, 90, k_blue);
  c.fill(0, 100, 299, 159, k_orange, 0.25);
  c.fill(0, 139, 299, 140, k_orange);
  struct Case {
    std::string name;
    Rgb color;
    Rgb other;
    double line;
    double upper;
    double lower;
  };
  const Case cases[] = {
      {"the band under", k_blue, k_orange, 89.5, 79.5, 119.5},
      {"the band over", k_orange, k_blue, 139.5, 99.5, 159.5},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    plotsift::evidence::Band_request r;
    r.inner = c.whole();
    r.background = k_white;
    r.color = one.color;
    r.others = {one.other};
    r.stroke = 2;
    for (int x = 10; x < 300; x += 10) {
      r.xs.push_back(x);
      r.ys.push_back(one.line);
    }
    const auto band = plotsift::evidence::read_confidence_band(c.view(), r);
    EXPECT_EQ(band.points_with_band, static_cast<int>(r.xs.size()));
    for (std::size_t i = 0; i < r.xs.size(); ++i) {
      EXPECT_NEAR(band.upper[i], one.upper, 0.6);
      EXPECT_NEAR(band.lower[i], one.lower, 0.6);
    }
  }
}

TEST(ConfidenceBand, ALineAloneHasNone) {
  Canvas c(300, 200);
  c.fill(0, 99, 299, 100, k_blue);
  plotsift::evidence::Band_request r;
  r.inner = c.whole();
  r.background = k_white;
  r.color = k_blue;
  r.stroke = 2;
  r.xs = std::vector<double>{50, 150, 250};
  r.ys = std::vector<double>{99.5, 99.5, 99.5};
  const auto band = plotsift::evidence::read_confidence_band(c.view(), r);
  EXPECT_EQ(band.alpha, 0);
  EXPECT_EQ(band.points_with_band, 0);
}

plotsift::evidence::Bar_segments read_blue_segments(const Canvas& c, std::vector<double> xs,
                                                    std::vector<double> ys) {
  plotsift::evidence::Segment_request r;
  r.inner = c.whole();
  r.background = k_white;
  r.color = k_blue;
  r.xs = std::move(xs);
  r.ys = std::move(ys);
  return plotsift::evidence::read_bar_segments(c.view(), r);
}

TEST(BarSegments, StackedAndOnTheBaseline) {
  Canvas c(200, 200);
  c.fill(50, 100, 90, 150, k_blue);
  c.fill(50, 60, 90, 99, k_orange);
  c.fill(120, 120, 160, 150, k_blue);
  const auto found = read_blue_segments(c, {70, 140}, {100, 120});
  EXPECT_EQ(found.stacked, 1);
  EXPECT_DOUBLE_EQ(found.tops[0], 99.5);
  EXPECT_DOUBLE_EQ(found.bottoms[0], 150.5);
  EXPECT_DOUBLE_EQ(found.tops[1], 119.5);
}

// A chart drawn at four times the scale: a black error bar 10 px wide down the middle of
// an 80 px bar; the bar's own columns beside it still give its extent.
TEST(BarSegments, ExtentBesideAWideErrorBar) {
  Canvas c(200, 200);
  c.fill(60, 100, 139, 180, k_blue);
  c.fill(60, 60, 139, 99, k_orange);
  c.fill(95, 70, 104, 130, k_black);
  const auto found = read_blue_segments(c, {100}, {100});
  EXPECT_DOUBLE_EQ(found.tops[0], 99.5);
  EXPECT_DOUBLE_EQ(found.bottoms[0], 180.5);
}

// The same marker and capped whisker at twice the scale: 4 px strokes, and the seam of
// background between whisker and cap two pixels wide.
TEST(ErrorBars, CapPastTheSeamOfAThickWhisker) {
  Canvas c(200, 200);
  c.fill(98, 62, 101, 150, k_blue);
  c.fill(88, 56, 111, 59, k_blue);
  c.fill(92, 92, 108, 108, k_blue);
  const auto found = read_marker(c, 4);
  ASSERT_EQ(found.vertical, 1);
  EXPECT_NEAR(found.bars[0].upper, 56, 1);
  EXPECT_NEAR(found.bars[0].lower, 150, 1);
}

}  // namespace

// Points a caller gives that stand on no pixel of the plot: each reader leaves them
// without evidence (NaN), and reads the point beside them as usual.
TEST(EvidencePoints, PointsOffThePlotStandOnNoPixel) {
  const double nan = std::nan("");
  const double inf = INFINITY;
  const std::vector<double> odd = {nan, inf, -inf, 1e300, -1e300, -0.6, 199.5};
  const Canvas c = marker_with_whisker(60, 150, true, k_blue);
  for (const double v : odd) {
    SCOPED_TRACE(v);
    plotsift::evidence::Error_bar_request r;
    r.inner = c.whole();
    r.background = k_white;
    r.color = k_blue;
    r.stroke = 2;
    r.xs = std::vector<double>{v, 100, 100};
    r.ys = std::vector<double>{100, 100, v};
    const auto bars = plotsift::evidence::read_error_bars(c.view(), r);
    ASSERT_EQ(bars.bars.size(), 3u);
    EXPECT_TRUE(std::isnan(bars.bars[0].lower) && std::isnan(bars.bars[2].lower));
    EXPECT_NEAR(bars.bars[1].upper, 60, 1);

    plotsift::evidence::Band_request band;
    band.inner = c.whole();
    band.background = k_white;
    band.color = k_blue;
    band.xs = std::vector<double>{v};
    band.ys = std::vector<double>{v};
    EXPECT_TRUE(std::isnan(plotsift::evidence::read_confidence_band(c.view(), band).lower[0]));

    plotsift::evidence::Segment_request segments;
    segments.inner = c.whole();
    segments.background = k_white;
    segments.color = k_blue;
    segments.xs = std::vector<double>{v};
    segments.ys = std::vector<double>{v};
    EXPECT_TRUE(std::isnan(plotsift::evidence::read_bar_segments(c.view(), segments).tops[0]));
  }
}
