// The turn of a chart found from its frame, ticks and text, and the chart turned back.
#include "axes/frame_skew.h"

#include <gtest/gtest.h>

#include "axes/upright_image.h"
#include "support/picture.h"

namespace plotsift::axes {
namespace {

const raster::Rgb k_black{0, 0, 0};
const raster::Rgb k_grid{200, 200, 200};
const raster::Rgb k_blue{31, 119, 180};
const raster::Rgb k_white{255, 255, 255};

// An upright chart: two spines, ticks with a label block beside each, grey gridlines and
// a blue zigzag series that runs at no one angle; drawn `scale` times larger, strokes too,
// as a higher resolution renders it.
Picture upright_chart(int scale = 1) {
  Picture p(320 * scale, 240 * scale);
  const auto box = [&p, scale](int x0, int y0, int x1, int y1, const raster::Rgb& c) {
    p.fill(x0 * scale, y0 * scale, x1 * scale + scale - 1, y1 * scale + scale - 1, c);
  };
  for (const int y : {60, 110, 160}) box(41, y, 299, y, k_grid);
  box(40, 20, 40, 200, k_black);
  box(40, 200, 300, 200, k_black);
  for (int x = 80; x <= 280; x += 50) {
    box(x, 201, x, 205, k_black);
    box(x - 6, 210, x + 6, 218, k_black);
  }
  for (int y = 60; y <= 160; y += 50) {
    box(35, y, 39, y, k_black);
    box(14, y - 4, 30, y + 4, k_black);
  }
  for (int x = 50; x < 290; ++x) {
    const int y = 100 + ((x / 20) % 2 ? x % 20 : 20 - x % 20) * 3;
    box(x, y, x, y + 1, k_blue);
  }
  return p;
}

Picture turned(const Picture& p, double degrees) {
  const Upright_image image = upright_image(p.view(), -degrees, k_white);
  Picture out(image.width, image.height);
  out.bytes = image.data;
  return out;
}

TEST(FrameSkew, FindsTheTurnOfAChart) {
  struct Row {
    const char* name;
    int scale;
    double degrees;
  };
  // A twentieth of a degree moves the end of a 260 pixel spine by under a quarter pixel.
  // At four times the size (1.2 MP) only some of the rows and columns are read.
  const Row rows[] = {
      {"turned far clockwise", 1, -4.5},    {"a scan squared up by eye", 1, -1.5},
      {"under a degree", 1, 0.7},           {"counter-clockwise", 1, 3},
      {"a large scan, clockwise", 4, -1.5}, {"a large scan, under a degree", 4, 0.4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Picture picture = turned(upright_chart(row.scale), row.degrees);
    const Frame_skew skew = find_frame_skew(picture.view());
    EXPECT_NEAR(skew.degrees, row.degrees, 0.05);
    EXPECT_EQ(skew.page.r, 255);
    // Turned back by what was found, the chart is upright: nothing more to turn.
    const Picture back = turned(picture, -skew.degrees);
    EXPECT_EQ(find_frame_skew(back.view()).degrees, 0);
  }
}

TEST(FrameSkew, LeavesUprightAndLinelessImagesAtZero) {
  EXPECT_EQ(find_frame_skew(upright_chart().view()).degrees, 0);
  EXPECT_EQ(find_frame_skew(upright_chart(4).view()).degrees, 0);
  Picture dots(200, 150);
  for (int k = 0; k < 12; ++k)
    dots.fill(10 + 15 * k, 20 + (k * 37) % 110, 13 + 15 * k, 23 + (k * 37) % 110, k_blue);
  EXPECT_EQ(find_frame_skew(dots.view()).degrees, 0);
  EXPECT_EQ(find_frame_skew(Picture(1, 1).view()).degrees, 0);
}

TEST(UprightImage, HoldsTheWholeTurnedImage) {
  int width = 0;
  int height = 0;
  upright_size(100, 50, 90, width, height);
  EXPECT_EQ(width, 50);
  EXPECT_EQ(height, 100);
  upright_size(100, 50, 0, width, height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 50);
  // 100 cos 3 + 50 sin 3 = 102.48, 100 sin 3 + 50 cos 3 = 55.17.
  upright_size(100, 50, -3, width, height);
  EXPECT_EQ(width, 103);
  EXPECT_EQ(height, 56);
}

}  // namespace
}  // namespace plotsift::axes
