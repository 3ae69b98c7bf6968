// The evidence readers on random small images: error bars from random centres (on markers
// and on bars), box plots in both orientations, a band around random line points (another
// series' colour beside it) and stacked segments, with the plot area anywhere (outside the
// image too) and points that may be NaN, infinite or far away. Nothing is compared; the sanitizers
// stop on any out-of-bounds read or overflow, and the checks below on the shape of every result.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "evidence/bar_segments.h"
#include "evidence/box_plots.h"
#include "evidence/confidence_band.h"
#include "evidence/error_bars.h"

using namespace plotsift::evidence;
using plotsift::raster::Pixel_box;
using plotsift::raster::Rgb;

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

Rgb color_of(FuzzedDataProvider& input) {
  return {static_cast<double>(input.ConsumeIntegral<uint8_t>()),
          static_cast<double>(input.ConsumeIntegral<uint8_t>()),
          static_cast<double>(input.ConsumeIntegral<uint8_t>())};
}

// A coordinate: mostly inside a 64-pixel image, now and then NaN, infinite or huge.
double coordinate(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return input.ConsumeBool() ? INFINITY : -INFINITY;
    case 2: return input.ConsumeFloatingPoint<double>();
    default: return input.ConsumeFloatingPointInRange<double>(-4, 68);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  FuzzedDataProvider input(bytes, length);
  const int width = input.ConsumeIntegralInRange<int>(0, 64);
  const int height = input.ConsumeIntegralInRange<int>(0, 64);
  const Pixel_box inner{
      input.ConsumeIntegralInRange<int>(-8, 72), input.ConsumeIntegralInRange<int>(-8, 72),
      input.ConsumeIntegralInRange<int>(-8, 72), input.ConsumeIntegralInRange<int>(-8, 72)};
  const Rgb background{255, 255, 255};
  const Rgb color = color_of(input);
  const Rgb other = color_of(input);
  const double stroke = input.ConsumeFloatingPointInRange<double>(0, 6);
  std::vector<double> xs;
  std::vector<double> ys;
  const int points = input.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < points; ++i) {
    xs.push_back(coordinate(input));
    ys.push_back(coordinate(input));
  }
  // A few colours painted in runs, so strokes, boxes and fills occur, not only noise.
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < pixels.size() / 4 && input.remaining_bytes() > 0;) {
    const uint8_t value = input.ConsumeIntegral<uint8_t>();
    const std::size_t run = 1 + input.ConsumeIntegralInRange<std::size_t>(0, 80);
    for (std::size_t k = 0; k < run && i < pixels.size() / 4; ++k, ++i) {
      pixels[i * 4] = value;
      pixels[i * 4 + 1] = static_cast<uint8_t>(value * 7);
      pixels[i * 4 + 2] = static_cast<uint8_t>(value * 13);
    }
  }
  const plotsift::raster::Rgba_view view{pixels.data(), width, height};
  for (const bool on_bars : {false, true}) {
    const Error_bars bars =
        read_error_bars(view, {inner, background, color, stroke, on_bars, xs, ys});
    require(bars.bars.size() == xs.size());
    require(bars.vertical <= points && bars.horizontal <= points);
  }
  const Box_plots boxes = read_box_plots(view, {inner, background, {}, {}, {}, color});
  for (const Box_plot& b : boxes.boxes) require(b.width > 0 && !std::isnan(b.position));
  const Confidence_band band =
      read_confidence_band(view, {inner, background, color, stroke, xs, ys, {other}});
  require(band.lower.size() == xs.size() && band.upper.size() == xs.size());
  const Bar_segments segments = read_bar_segments(view, {inner, background, color, xs, ys});
  require(segments.tops.size() == xs.size() && segments.stacked <= points);
  return 0;
}
