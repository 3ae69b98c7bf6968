// The axes' layout on random small charts: strokes of grey, black and colour, some partly
// transparent, painted over white, so that frames, ticks, glyphs and gridlines occur, not
// only noise. Nothing is compared with a reference; the sanitizers stop on any
// out-of-bounds read or overflow, and the checks below on the shape of every result: the
// frame and every box inside the image, each spine's centre within its stroke, ticks
// within their spine's reach and length, gridline centres in order inside the frame.
//
// Input: the width and height (from the end of the data), then strokes of six bytes from
// the front: kind (bit 0 vertical, bit 1 half transparent, bit 2 coloured), x, y,
// length, thickness and grey level.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chart/chart_layout.h"

using namespace plotsift;

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;

  void paint(const std::vector<std::uint8_t>& stroke) {
    const bool vertical = stroke[0] & 1;
    const std::uint8_t alpha = stroke[0] & 2 ? 128 : 255;
    const std::uint8_t grey = stroke[5];
    const std::uint8_t rgb[3] = {grey, static_cast<std::uint8_t>(stroke[0] & 4 ? 255 - grey : grey),
                                 static_cast<std::uint8_t>(stroke[0] & 4 ? 40 : grey)};
    const int length = 1 + stroke[3];
    const int thickness = 1 + stroke[4] % 8;
    for (int along = 0; along < length; ++along) {
      for (int across = 0; across < thickness; ++across) {
        const int x = stroke[1] + (vertical ? across : along);
        const int y = stroke[2] + (vertical ? along : across);
        if (x >= width || y >= height) continue;
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        for (int c = 0; c < 3; ++c) p[c] = rgb[c];
        p[3] = alpha;
      }
    }
  }
};

bool box_inside(int x0, int y0, int x1, int y1, int width, int height) {
  return x0 >= 0 && y0 >= 0 && x0 <= x1 && y0 <= y1 && x1 < width && y1 < height;
}

void check_spine(const axes::Spine& s, int lines, int along) {
  if (!s.found) return;
  require(0 <= s.first && s.first <= s.last && s.last < lines);
  require(s.first <= s.centre && s.centre <= s.last);
  require(0 <= s.start && s.start <= s.end && s.end < along);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int width = input.ConsumeIntegralInRange<int>(0, 96);
  const int height = input.ConsumeIntegralInRange<int>(0, 96);
  Canvas canvas{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255)};
  while (input.remaining_bytes() >= 6) canvas.paint(input.ConsumeBytes<std::uint8_t>(6));
  const raster::Rgba_view view{canvas.bytes.data(), width, height};
  const axes::Axis_layout layout = chart::find_chart_layout(view).axes;

  const axes::Plot_frame& f = layout.frame;
  if (f.box.x0 <= f.box.x1)
    require(box_inside(f.box.x0, f.box.y0, f.box.x1, f.box.y1, width, height));
  check_spine(f.bottom, height, width);
  check_spine(f.top, height, width);
  check_spine(f.left, width, height);
  check_spine(f.right, width, height);

  const axes::Spine* spines[4] = {&f.bottom, &f.left, &f.top, &f.right};
  for (std::size_t side = 0; side < 4; ++side) {
    for (const axes::Tick_mark& t : layout.ticks[side]) {
      require(spines[side]->found && t.length >= 1 && t.width >= 1);
      require(t.position >= spines[side]->start - 1 && t.position <= spines[side]->end + 1);
    }
    for (const raster::Pixel_box& b : layout.labels.sides[side]) {
      require(box_inside(b.x0, b.y0, b.x1, b.y1, width, height));
    }
  }
  for (const raster::Pixel_box& b : layout.labels.lines) {
    require(box_inside(b.x0, b.y0, b.x1, b.y1, width, height));
  }
  for (const std::vector<double>* centres :
       {&layout.gridlines.vertical, &layout.gridlines.horizontal}) {
    require(std::is_sorted(centres->begin(), centres->end()));
  }
  for (const double x : layout.gridlines.vertical) require(x >= f.box.x0 && x <= f.box.x1);
  for (const double y : layout.gridlines.horizontal) require(y >= f.box.y0 && y <= f.box.y1);
  return 0;
}
