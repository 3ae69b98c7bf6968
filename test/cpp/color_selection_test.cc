#include "raster/color_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "raster/color_counts.h"

namespace plotsift::raster {
namespace {

// A colour of whole channel values.
Rgb rgb(int r, int g, int b) {
  return {static_cast<double>(r), static_cast<double>(g), static_cast<double>(b)};
}

// An image in a heap block of exactly its size, so that a read past the last pixel is
// caught by the sanitizers; every pixel white and opaque until set.
class Image {
 public:
  Image(int width, int height)
      : width_(width),
        height_(height),
        bytes_(new std::uint8_t[static_cast<std::size_t>(width) * height * 4]) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) set(x, y, {255, 255, 255}, 255);
  }
  void set(int x, int y, Rgb c, std::uint8_t alpha = 255) {
    std::uint8_t* at = bytes_.get() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    at[0] = static_cast<std::uint8_t>(c.r);
    at[1] = static_cast<std::uint8_t>(c.g);
    at[2] = static_cast<std::uint8_t>(c.b);
    at[3] = alpha;
  }
  Rgba_view view() const { return {bytes_.get(), width_, height_}; }

 private:
  int width_, height_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

constexpr Rgb red{255, 0, 0};

// A listing as {rgb, pixels, first_x, first_y} rows, for comparison in one assertion.
std::vector<std::vector<long long>> rows_of(const std::vector<Color_count>& counts) {
  std::vector<std::vector<long long>> rows;
  for (const Color_count& c : counts)
    rows.push_back({c.rgb, static_cast<long long>(c.pixels), c.first_x, c.first_y});
  return rows;
}
constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

// Widths around the 64-pixel block of the scan, with matches at the block edges, the
// last pixel of a row and a run that fills whole blocks.
TEST(ColorSelection, FindsEveryMatchAcrossBlockEdgesInRowMajorOrder) {
  for (const int width : {1, 63, 64, 65, 129, 200}) {
    SCOPED_TRACE(width);
    Image image(width, 3);
    std::vector<double> xs, ys;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool hit = x == 0 || x == 63 || x == 64 || x == width - 1 || (y == 2 && x >= 64);
        if (!hit) continue;
        image.set(x, y, red);
        xs.push_back(x);
        ys.push_back(y);
      }
    }
    const Selection found = select_color(image.view(), red, 0, whole_image(image.view()), no_limit);
    EXPECT_EQ(found.xs, xs);
    EXPECT_EQ(found.ys, ys);
    EXPECT_FALSE(found.over_limit);
  }
}

TEST(ColorSelection, ToleranceTransparencyBoxAndLimit) {
  Image image(70, 2);
  image.set(0, 0, {251, 0, 0});  // 4 from red
  image.set(1, 0, {251, 3, 0});  // exactly 5 from red
  image.set(2, 0, red, 0);       // red, fully transparent
  image.set(69, 1, red, 1);      // red, barely opaque
  const Rgba_view view = image.view();
  struct Row {
    const char* name;
    double tolerance;
    Pixel_box box;
    std::size_t limit;
    std::vector<double> xs;
    bool over;
  };
  const Row rows[] = {
      {"exact colour", 0, whole_image(view), no_limit, {69}, false},
      {"tolerance 5 takes in both shades", 5, whole_image(view), no_limit, {0, 1, 69}, false},
      {"just short of 5", 4.999, whole_image(view), no_limit, {0, 69}, false},
      {"NaN selects nothing",
       std::numeric_limits<double>::quiet_NaN(),
       whole_image(view),
       no_limit,
       {},
       false},
      {"box beyond the image is clipped", 5, {-10, -10, 1000, 0}, no_limit, {0, 1}, false},
      {"empty box", 5, {3, 0, 2, 1}, no_limit, {}, false},
      {"as many as the limit", 5, whole_image(view), 3, {0, 1, 69}, false},
      {"one more than the limit", 5, whole_image(view), 2, {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Selection found = select_color(view, red, row.tolerance, row.box, row.limit);
    EXPECT_EQ(found.xs, row.xs);
    EXPECT_EQ(found.over_limit, row.over);
  }
}

// The boxes left out against the plain rule, pixel by pixel, on seeded random images of
// few colours and random boxes: overlapping, touching, reversed, past the edges.
TEST(ColorSelection, BoxesLeftOutMatchThePixelRule) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = 1 + below(150);
    const int height = 1 + below(12);
    Image image(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.set(x, y, below(3) ? red : Rgb{0, 0, 255});
    std::vector<Pixel_box> left_out;
    for (int k = below(6); k > 0; --k) {
      const int x0 = below(width + 20) - 10;
      const int y0 = below(height + 6) - 3;
      left_out.push_back({x0, y0, x0 + below(40) - 3, y0 + below(5) - 1});
    }
    const Pixel_box box{below(5) - 2, below(3) - 1, width - below(5), height - below(3)};
    std::vector<double> xs, ys;
    std::size_t excluded = 0;
    const Pixel_box inside = box.clipped(width, height);
    for (int y = inside.y0; y <= inside.y1; ++y) {
      for (int x = inside.x0; x <= inside.x1; ++x) {
        if (image.view().pixel(x, y)[2] != 0) continue;  // blue
        const bool out = std::any_of(left_out.begin(), left_out.end(),
                                     [&](const Pixel_box& b) { return b.contains(x, y); });
        if (out) {
          ++excluded;
          continue;
        }
        xs.push_back(x);
        ys.push_back(y);
      }
    }
    const Selection found = select_color(image.view(), red, 0, box, no_limit, left_out);
    EXPECT_EQ(found.xs, xs);
    EXPECT_EQ(found.ys, ys);
    EXPECT_EQ(found.excluded, excluded);
  }
}

TEST(ColorSelection, TheLimitCountsOnlyPixelsNotLeftOut) {
  Image image(10, 1);
  for (int x = 0; x < 10; ++x) image.set(x, 0, red);
  const Rgba_view view = image.view();
  const Selection found = select_color(view, red, 0, whole_image(view), 2, {{0, 0, 7, 0}});
  EXPECT_EQ(found.xs, (std::vector<double>{8, 9}));
  EXPECT_EQ(found.excluded, 8u);
  EXPECT_TRUE(select_color(view, red, 0, whole_image(view), 1, {{0, 0, 7, 0}}).over_limit);
}

TEST(ColorCounts, MostPixelsFirstTiesByFirstAppearanceNearestWhenAsked) {
  Image image(3, 2);  // four white pixels after the two set below
  image.set(1, 0, red);
  image.set(2, 1, {0, 0, 255});
  const Rgba_view view = image.view();
  // Blue and red tie; red appears first.
  const std::vector<std::vector<long long>> most = {
      {0xFFFFFF, 4, 0, 0}, {0xFF0000, 1, 1, 0}, {0x0000FF, 1, 2, 1}};
  EXPECT_EQ(rows_of(count_colors(view, whole_image(view), 10, {})), most);
  const std::vector<Color_count> nearest = count_colors(view, whole_image(view), 1, Rgb{0, 0, 200});
  ASSERT_EQ(nearest.size(), 1u);
  EXPECT_EQ(nearest[0].rgb, 0x0000FFu);
}

// More distinct colours than the table's first size, so it grows while counting.
TEST(ColorCounts, CountsEveryColorOfALargePalette) {
  Image image(256, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 256; ++x) image.set(x, y, rgb(x, y, 7));
  const Rgba_view view = image.view();
  const std::vector<Color_count> counts = count_colors(view, whole_image(view), 100000, {});
  ASSERT_EQ(counts.size(), 256u * 20u);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    ASSERT_EQ(counts[i].pixels, 1u);
    ASSERT_EQ(counts[i].first_y * 256 + counts[i].first_x, static_cast<int>(i));
  }
}

// Past 2^20 colours the count moves to one slot a colour: the same listing, ties still
// in first-appearance order.
TEST(ColorCounts, MoreColorsThanTheTableHoldsAreCountedAlike) {
  constexpr int width = 1200, height = 1000;
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int i = y * width + x;
      image.set(x, y, rgb(i >> 16, (i >> 8) & 255, i & 255));
    }
  }
  image.set(5, 999, {0, 0, 7});  // a second pixel of colour 7, after the switch
  image.set(6, 999, {0, 0, 7});
  image.set(7, 999, {0, 0, 9});
  const Rgba_view view = image.view();
  // 7 and 9 were first seen before the switch and again after it; colour 0 leads the
  // colours seen once.
  const std::vector<std::vector<long long>> most = {{7, 3, 7, 0}, {9, 2, 9, 0}, {0, 1, 0, 0}};
  EXPECT_EQ(rows_of(count_colors(view, whole_image(view), 3, {})), most);
}

}  // namespace
}  // namespace plotsift::raster
