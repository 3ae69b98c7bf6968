// The raster analysis below the binding: coverage unmixing on gradients, line bands and
// the plot area, bridging lengths, and markers told from their stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/blend.h"
#include "analysis/marker_split.h"
#include "analysis/palette.h"
#include "analysis/series_mask.h"
#include "chart/chart_layout.h"
#include "support/picture.h"

namespace plotsift::analysis {
namespace {

const Rgb k_white{255, 255, 255};
const Rgb k_blue{31, 119, 180};
const Rgb k_orange{255, 127, 14};
const Rgb k_grey{176, 176, 176};

TEST(Blend, CoverageOfAGradientIsTheShareOfInk) {
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const double t = k / 10.0;
    // The components stay fractional, which is what lets the test ask for 1e-9. At k = 5 the pixel
    // is (143, 187, 217.5), exactly halfway between white and blue.
    const Rgb p{255 + t * (k_blue.r - 255), 255 + t * (k_blue.g - 255), 255 + t * (k_blue.b - 255)};
    const Blend_fit fit = fit_blend(p, k_white, k_blue);
    EXPECT_NEAR(fit.coverage, t, 1e-9);
    EXPECT_NEAR(fit.residual, 0, 1e-9);
  }
}

TEST(Blend, InkModelTakesHalfCoveredPixelsAndLeavesOtherInks) {
  // Grey is passed beside white here, so a blue and grey mix counts as partly covered ink; orange
  // goes in the separate list of other inks.
  const Ink_model model(k_blue, {k_white, k_grey}, {k_orange});
  struct Row {
    const char* name;
    Rgb pixel;
    bool covered;
  };
  const auto mix = [](const Rgb& a, const Rgb& b, double t) {
    return Rgb{a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
  };
  // The 60 % and 40 % rows stand on either side of half coverage without testing the boundary
  // itself, where rounding to bytes could tip the answer.
  const Row rows[] = {
      {"pure ink", k_blue, true},
      {"60 % over white", mix(k_white, k_blue, 0.6), true},
      {"40 % over white", mix(k_white, k_blue, 0.4), false},
      {"60 % over the grid grey", mix(k_grey, k_blue, 0.6), true},
      {"the background", k_white, false},
      {"another series", k_orange, false},
      {"black text", {0, 0, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(row.pixel.r + 0.5),
                                   static_cast<std::uint8_t>(row.pixel.g + 0.5),
                                   static_cast<std::uint8_t>(row.pixel.b + 0.5), 255};
    EXPECT_EQ(model.covers(bytes), row.covered);
  }
  // The same bytes as pure ink, which is covered above, but with alpha 0: only the transparency
  // can turn the answer to false.
  const std::uint8_t transparent[4] = {31, 119, 180, 0};
  EXPECT_FALSE(model.covers(transparent));
}

void expect_box(const raster::Pixel_box& box, int x0, int y0, int x1, int y1) {
  EXPECT_EQ(box.x0, x0);
  EXPECT_EQ(box.y0, y0);
  EXPECT_EQ(box.x1, x1);
  EXPECT_EQ(box.y1, y1);
}

TEST(ChartLayout, SpinesGridlinesAndALegendFrame) {
  Picture picture(200, 150);
  picture.fill(20, 10, 180, 10, {0, 0, 0}).fill(20, 130, 180, 130, {0, 0, 0});
  picture.fill(20, 10, 20, 130, {0, 0, 0}).fill(180, 10, 180, 130, {0, 0, 0});
  for (const int y : {40, 70, 100}) picture.fill(21, y, 179, y, k_grey);
  for (const int x : {60, 100, 140}) picture.fill(x, 11, x, 129, k_grey);
  picture.fill(120, 20, 170, 20, {204, 204, 204}).fill(120, 50, 170, 50, {204, 204, 204});
  picture.fill(120, 20, 120, 50, {204, 204, 204}).fill(170, 20, 170, 50, {204, 204, 204});
  // Its entry: a swatch and a word.
  picture.fill(125, 34, 140, 35, k_blue).fill(145, 30, 165, 40, {40, 40, 40});
  const chart::Chart_layout found = chart::find_chart_layout(picture.view());
  const Plot_lines& layout = found.lines;
  expect_box(layout.plot_area, 20, 10, 180, 130);
  EXPECT_EQ(layout.inner.x0, 21);
  EXPECT_EQ(layout.inner.y1, 129);
  EXPECT_EQ(layout.gridlines.size(), 6u);
  ASSERT_TRUE(layout.legend.has_value());
  EXPECT_LE(layout.legend->x0, 120);
  EXPECT_GE(layout.legend->x1, 170);
  EXPECT_EQ(layout.legend->y0, 20);
  EXPECT_EQ(layout.legend->y1, 50);
}

// A grey panel without spines on a white page, its white gridlines running on into the
// page at either end (as a panel's grid is drawn to the panel's edge and the page is the
// grid's colour): the plot area is the panel, not the page.
TEST(ChartLayout, APanelWithoutSpinesEndsWhereItsGridlinesMeetThePage) {
  Picture picture(300, 200);
  const Rgb panel{235, 235, 235};
  picture.fill(40, 20, 260, 170, panel);
  for (const int y : {50, 95, 140}) picture.fill(40, y, 260, y + 1, k_white);
  for (const int x : {80, 150, 220}) picture.fill(x, 20, x + 1, 170, k_white);
  picture.fill(60, 60, 240, 62, k_blue);
  const chart::Chart_layout found = chart::find_chart_layout(picture.view());
  expect_box(found.lines.plot_area, 40, 20, 260, 170);
}

// A legend's frame holds its entries and may round its corners by up to a quarter of
// its height; an outline around nothing (a glyph's counter, an open marker) is none.
TEST(ChartLayout, ALegendFrameHoldsItsEntries) {
  struct Row {
    const char* name;
    int corner;  // pixels each side loses to the rounded corner
    bool entries;
    bool legend;
  };
  const Row rows[] = {
      {"square corners, an entry inside", 0, true, true},
      {"corners rounded by a sixth of the height", 10, true, true},
      {"an empty outline", 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture(400, 300);
    picture.fill(20, 10, 380, 10, {0, 0, 0}).fill(20, 280, 380, 280, {0, 0, 0});
    picture.fill(20, 10, 20, 280, {0, 0, 0}).fill(380, 10, 380, 280, {0, 0, 0});
    const int x0 = 100, y0 = 40, x1 = 260, y1 = 100, r = row.corner;
    const Rgb grey{204, 204, 204};
    picture.fill(x0 + r, y0, x1 - r, y0 + 1, grey).fill(x0 + r, y1 - 1, x1 - r, y1, grey);
    picture.fill(x0, y0 + r, x0 + 1, y1 - r, grey).fill(x1 - 1, y0 + r, x1, y1 - r, grey);
    if (row.entries) {
      picture.fill(110, 60, 140, 61, k_blue).fill(110, 80, 140, 81, k_orange);
      picture.fill(150, 55, 240, 66, {40, 40, 40}).fill(150, 75, 220, 86, {40, 40, 40});
    }
    const chart::Chart_layout found = chart::find_chart_layout(picture.view());
    ASSERT_EQ(found.lines.legend.has_value(), row.legend);
    if (!row.legend) continue;
    expect_box(*found.lines.legend, x0, y0, x1, y1);
  }
}

// A vertical bar cut across by a horizontal band: bridged when the band is other ink no
// thicker than the gap allows and crosses the bar, never when it is background.
TEST(SeriesMask, BridgesOccludersUpToTheirThickness) {
  struct Row {
    const char* name;
    int thickness;
    Rgb color;
    int max_gap;
    std::int64_t bridged;
  };
  const Row rows[] = {
      {"a gridline 1 px", 1, k_grey, 4, 11},
      {"another series 3 px", 3, k_orange, 4, 33},
      {"thicker than the largest gap", 5, k_orange, 4, 0},
      {"a gap of background", 2, k_white, 4, 0},
      {"bridging off", 1, k_grey, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture(40, 60);
    picture.fill(10, 10, 20, 50, k_blue).fill(0, 30, 39, 29 + row.thickness, row.color);
    const Ink_model ink(k_blue, {k_white}, {k_orange, k_grey});
    Mask_request request;
    request.box = {0, 0, 39, 59};
    request.background = k_white;
    request.max_gap = row.max_gap;
    const Series_mask mask = build_series_mask(picture.view(), ink, request);
    EXPECT_EQ(mask.bridged, row.bridged);
  }
}

// The counts of a box taken from those of a box around it are the counts of the box
// itself, bit for bit: the plot area's palette is made that way.
TEST(Palette, CountsWithinAnOuterBoxAreTheBoxsOwn) {
  Picture picture(50, 40);
  picture.fill(0, 0, 49, 3, k_grey).fill(5, 5, 30, 20, k_blue).fill(20, 10, 45, 35, k_orange, 0.5);
  const Pixel_box whole{0, 0, 49, 39};
  const Color_bins outer = count_color_bins(picture.view(), whole);
  const Pixel_box boxes[] = {
      {0, 0, 49, 39}, {6, 4, 44, 30}, {0, 10, 20, 39}, {30, 30, 29, 31}, {-5, -5, 60, 60}};
  for (const Pixel_box& box : boxes) {
    SCOPED_TRACE(testing::Message() << box.x0 << "," << box.y0 << "," << box.x1 << "," << box.y1);
    const Color_bins own = count_color_bins(picture.view(), box);
    const Color_bins within = count_color_bins_within(picture.view(), outer, whole, box);
    EXPECT_EQ(within.total, own.total);
    for (int i = 0; i < k_color_bins; ++i) {
      ASSERT_EQ(within.bins[i].count, own.bins[i].count) << i;
      ASSERT_EQ(within.bins[i].r, own.bins[i].r) << i;
      ASSERT_EQ(within.bins[i].g, own.bins[i].g) << i;
      ASSERT_EQ(within.bins[i].b, own.bins[i].b) << i;
    }
  }
}

// A JPEG scatters one ink over the bins round its colour, so that no bin alone holds the
// least ink count (12 of 40000 pixels here, 8 a bin): the noise model still finds each ink,
// once and near its colour. Each shade fills 8 pixels.
TEST(Palette, AJpegInkScatteredOverBinsIsFoundOnce) {
  const Rgb k_red{214, 39, 40};
  const auto scattered = [](std::vector<Rgb> inks) {
    std::vector<Rgb> shades;
    for (const Rgb& ink : inks)
      for (int dr = -8; dr <= 8; dr += 8)
        for (int dg = -8; dg <= 8; dg += 8)
          for (int db = -8; db <= 8; db += 8)
            shades.push_back({ink.r + dr, ink.g + dg, ink.b + db});
    return shades;
  };
  struct Row {
    const char* name;
    std::vector<Rgb> drawn;
    Coding coding;
    std::vector<Rgb> inks;
  };
  const Row rows[] = {
      {"scattered red, exact bins", scattered({k_red}), Coding::lossless, {}},
      {"scattered red, JPEG", scattered({k_red}), Coding::jpeg, {k_red}},
      {"scattered red and blue, JPEG", scattered({k_red, k_blue}), Coding::jpeg, {k_red, k_blue}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Picture picture(200, 200);
    for (std::size_t k = 0; k < row.drawn.size(); ++k) {
      const int x = static_cast<int>(k % 50) * 4;
      const int y = static_cast<int>(k / 50) * 2;
      picture.fill(x, y, x + 3, y + 1, row.drawn[k]);
    }
    const Palette palette =
        palette_of(count_color_bins(picture.view(), {0, 0, 199, 199}), row.coding);
    ASSERT_EQ(palette.inks.size(), row.inks.size());
    for (const Rgb& ink : row.inks) {
      // Within a bin's width (8 levels a channel) of the colour drawn, in either order.
      const bool found = std::any_of(palette.inks.begin(), palette.inks.end(),
                                     [&](const Ink& i) { return distance(i.color, ink) < 14; });
      EXPECT_TRUE(found) << ink.r << "," << ink.g << "," << ink.b;
    }
  }
}

TEST(MarkerSplit, MarkersThickerThanTheStrokeAreSeparated) {
  Series_mask mask;
  mask.box = {0, 0, 99, 39};
  mask.bits.assign(100 * 40, 0);
  const auto set = [&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * 100 + x] = 1; };
  // Rows 20 and 21 form a stroke two pixels thick across the whole mask, hence the expected stroke
  // width of 2.
  for (int x = 0; x < 100; ++x) set(x, 20), set(x, 21);
  // A disc, a square and a diamond of radius 4 on the line.
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      // The bound 18 admits (3, 3) and (4, 1) but not (4, 2), which gives a rounded shape nine
      // pixels across.
      if (dx * dx + dy * dy <= 18) set(20 + dx, 20 + dy);
      set(50 + dx, 20 + dy);
      if (std::abs(dx) + std::abs(dy) <= 4) set(80 + dx, 20 + dy);
    }
  }
  const Marker_split split = split_markers(mask);
  EXPECT_EQ(split.stroke_width, 2);
  ASSERT_EQ(split.marker_blobs.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Blob& blob = split.marker_blobs[k];
    // Centres lie 30 columns apart at 20, 50 and 80, so this also requires the blobs to come from
    // left to right.
    EXPECT_NEAR(blob.sum_x / blob.pixels, 20 + 30.0 * k, 0.6);
    // The markers are centred on row 20, but the stroke's second row can pull the mean slightly
    // down, so the target is 20.25 with some slack.
    EXPECT_NEAR(blob.sum_y / blob.pixels, 20.25, 0.6);
  }
  std::int64_t stroke = 0;
  for (const std::uint8_t b : split.stroke) stroke += b;
  // The line has 200 pixels. Even if the nine columns of each marker were lost from both rows, 200
  // - 54 = 146 would remain.
  EXPECT_GT(stroke, 100);
}

TEST(MarkerSplit, AnOverlapOfTwoMarkersIsCutInTwo) {
  Series_mask mask;
  mask.box = {0, 0, 79, 29};
  mask.bits.assign(80 * 30, 0);
  const auto disc = [&](int cx, int cy) {
    for (int dy = -5; dy <= 5; ++dy)
      for (int dx = -5; dx <= 5; ++dx)
        if (dx * dx + dy * dy <= 27)
          mask.bits[static_cast<std::size_t>(cy + dy) * 80 + cx + dx] = 1;
  };
  disc(10, 15);
  disc(40, 15);
  // Discs at 40 and 48 span columns 35 to 45 and 43 to 53, so they share three. Their union
  // narrows to 7 pixels at column 44 against 11 at the centres, and this is where a cut can
  // separate them.
  disc(48, 15);
  disc(70, 15);
  const Marker_split split = split_markers(mask);
  EXPECT_EQ(split.overlaps_cut, 1);
  // The mask holds three connected shapes; cutting the middle one once makes four markers.
  EXPECT_EQ(split.marker_blobs.size(), 4u);
}

// A filled shape of the series' colour beside its dots is no clump of overlapping markers:
// it stays one piece (cutting it into its area over a dot's took minutes at 800 x 800).
TEST(MarkerSplit, AFilledShapeBesideDotsStaysWhole) {
  Series_mask mask;
  mask.box = {0, 0, 219, 119};
  mask.bits.assign(220 * 120, 0);
  const auto set = [&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * 220 + x] = 1; };
  for (int y = 10; y < 110; ++y)
    for (int x = 10; x < 110; ++x) set(x, y);
  for (int k = 0; k < 6; ++k)
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= 10) set(130 + 15 * k + dx, 30 + dy);
  const Marker_split split = split_markers(mask);
  EXPECT_EQ(split.overlaps_cut, 0);
  EXPECT_EQ(split.marker_blobs.size(), 7u);
}

}  // namespace
}  // namespace plotsift::analysis
