// Chart images drawn at bench time for the analysis rows: one chart of each kind, drawn
// the same at every size as a renderer would at a higher resolution (strokes, markers and
// ticks grow with the side), so the pixels grow and the chart does not change.
// In:   a kind and the pixel count wanted (the side ratio is 4:3).
// Out:  RGBA bytes, rows top to bottom: white ground, light grey gridlines every tenth of
//       the plot, black spines with ticks, and two series (blue, the one the bench reads,
//       and orange): lines along smooth seeded curves, filled round markers, or bars.
// Cost: one write of every pixel and of each shape's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::bench {

enum class Image_kind { lines, markers, bars };

struct Chart_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
  raster::Rgba_view view() const { return {bytes.data(), width, height}; }
};

// The colour of the series the bench reads.
constexpr raster::Rgb k_read_series{31, 119, 180};

Chart_image draw_chart_image(Image_kind kind, double pixels);

const char* image_kind_name(Image_kind kind);

}  // namespace plotsift::bench
