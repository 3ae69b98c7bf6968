// Which inks of a plot area are series: chromatic, drawn on purpose, and not the overlap
// of two semi-transparent series.
#include "chart/series_discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ink_relations.h"

namespace plotsift::chart {
namespace {

using analysis::Ink;
using raster::Rgb;

const Rgb white = {255, 255, 255};
const Rgb red = {220, 30, 30};
const Rgb blue = {30, 60, 220};
// Half of red over white, then half of blue over that: the overlap of the two.
const Rgb red_then_blue = {(red.r + white.r) / 2 + (blue.r - white.r) / 2,
                           (red.g + white.g) / 2 + (blue.g - white.g) / 2,
                           (red.b + white.b) / 2 + (blue.b - white.b) / 2};

struct Row {
  std::string name;
  std::vector<Ink> inks;
  std::vector<std::size_t> series;
};

TEST(DiscoverSeries, KeepsChromaticInksDrawnOnPurpose) {
  // A 100 x 100 plot: an ink needs max(20, 0.0004 x 10000) = 20 pixels.
  const raster::Pixel_box inner = {0, 0, 99, 99};
  const std::vector<Row> rows = {
      {"two series", {{red, 500, false}, {blue, 400, false}}, {0, 1}},
      {"a grey is the frame or text", {{red, 500, false}, {{90, 90, 90}, 900, true}}, {0}},
      {"19 pixels are a stray blend", {{red, 500, false}, {blue, 19, false}}, {0}},
      {"20 pixels are a series", {{red, 500, false}, {blue, 20, false}}, {0, 1}},
      {"the overlap of two series is neither",
       {{red, 500, false}, {blue, 400, false}, {red_then_blue, 100, false}},
       {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(discover_series(row.inks, inner, white), row.series);
  }
}

TEST(InkRelations, ShadesAndHuesAreTheSeries) {
  const Rgb pink = {(red.r + white.r) / 2, (red.g + white.g) / 2, (red.b + white.b) / 2};
  EXPECT_TRUE(settings::is_shade_of(pink, red, white));
  EXPECT_FALSE(settings::is_shade_of(blue, red, white));
  // A shade lies strictly between: the background and the colour itself are not shades.
  EXPECT_FALSE(settings::is_shade_of(white, red, white));
  EXPECT_FALSE(settings::is_shade_of(red, red, white));
  // A greyed red (a JPEG ghost) keeps its hue seen from white; blue does not.
  EXPECT_TRUE(settings::same_hue({210, 70, 70}, red, white));
  EXPECT_FALSE(settings::same_hue(blue, red, white));
}

}  // namespace
}  // namespace plotsift::chart
