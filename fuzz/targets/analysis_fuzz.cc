// The raster analysis on random small images: layout (background, spines, gridlines,
// legend frame), palette, the series mask of a colour with bridging and the marker
// split, and the cluster settings read off its blobs. Nothing is compared; the sanitizers stop on
// any out-of-bounds read, overflow or leak, and the checks below on the shape of every result.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/marker_split.h"
#include "analysis/palette.h"
#include "analysis/series_mask.h"
#include "chart/chart_layout.h"
#include "chart/series_analysis.h"

using namespace plotsift::analysis;

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool inside(const Pixel_box& box, int width, int height) {
  return box.empty() || (box.x0 >= 0 && box.y0 >= 0 && box.x1 < width && box.y1 < height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  FuzzedDataProvider input(bytes, length);
  const int width = input.ConsumeIntegralInRange<int>(0, 64);
  const int height = input.ConsumeIntegralInRange<int>(0, 64);
  const Rgb color{static_cast<double>(input.ConsumeIntegral<uint8_t>()),
                  static_cast<double>(input.ConsumeIntegral<uint8_t>()),
                  static_cast<double>(input.ConsumeIntegral<uint8_t>())};
  // Bridging on or off, and the image read as JPEG or not.
  const int choice = input.ConsumeIntegralInRange<int>(0, 8);
  // A few colours painted in runs, so lines, boxes and blobs occur, not only noise.
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < pixels.size() / 4 && input.remaining_bytes() > 0;) {
    const uint8_t value = input.ConsumeIntegral<uint8_t>();
    const std::size_t run = 1 + input.ConsumeIntegralInRange<std::size_t>(0, 80);
    for (std::size_t k = 0; k < run && i < pixels.size() / 4; ++k, ++i) {
      pixels[i * 4] = value;
      pixels[i * 4 + 1] = static_cast<uint8_t>(value * 7);
      pixels[i * 4 + 2] = static_cast<uint8_t>(value * 13);
      pixels[i * 4 + 3] = value % 17 == 0 ? 0 : 255;
    }
  }
  const plotsift::raster::Rgba_view view{pixels.data(), width, height};
  const plotsift::chart::Chart_layout layout = plotsift::chart::find_chart_layout(view);
  const Plot_lines& lines = layout.lines;
  require(inside(lines.plot_area, width, height) && inside(lines.inner, width, height));
  const Palette palette = find_palette(view, lines.inner);
  // The layout's palette comes from the whole image's counts less the border.
  require(layout.plot_palette.inks.size() == palette.inks.size() &&
          layout.plot_palette.background_pixels == palette.background_pixels);
  for (std::size_t i = 0; i < palette.inks.size(); ++i) {
    require(layout.plot_palette.inks[i].pixels == palette.inks[i].pixels);
  }
  plotsift::chart::Series_scene scene;
  scene.plot_background = layout.background;
  scene.page_background = layout.background;
  scene.inks = palette.inks;
  scene.legend = lines.legend;
  scene.inner = lines.inner;
  scene.jpeg = choice % 2 == 1;
  plotsift::chart::Series_selection selection;
  selection.bridge = choice > 0;
  const plotsift::chart::Series_analysis series =
      plotsift::chart::analyse_series(view, scene, color, selection);
  const Series_mask& mask = series.mask;
  require(mask.bits.size() == static_cast<std::size_t>(mask.width()) * mask.height());
  // The split is of the series' shapes: the mask with its outlines' insides filled.
  std::vector<bool> shape(mask.bits.size(), false);
  const Pixel_box& box = mask.box;
  for (std::size_t i = 0; i < series.shape_pixels.size(); ++i) {
    const int x = static_cast<int>(series.shape_pixels.xs[i]) - box.x0;
    const int y = static_cast<int>(series.shape_pixels.ys[i]) - box.y0;
    require(x >= 0 && y >= 0 && x < mask.width() && y < mask.height());
    shape[static_cast<std::size_t>(y) * mask.width() + x] = true;
  }
  const Marker_split& split = series.split;
  for (std::size_t i = 0; i < mask.bits.size(); ++i) {
    require(!mask.bits[i] || shape[i]);
    require(!(split.markers[i] && split.stroke[i]));
    require(shape[i] || (!split.markers[i] && !split.stroke[i]));
  }
  // A fraction of the pixels, and the dot groups a part of the shapes.
  if (series.clusters) {
    require(series.clusters->fraction > 0 && series.clusters->fraction <= 1);
    require(!series.clusters->groups.empty() && series.clusters->gap >= 0);
  }
  if (series.dot_groups) {
    require(series.dot_groups->pixels.size() <= series.shape_pixels.size());
    require(series.dot_groups->choice.extent < series.dot_groups->choice.gap);
  }
  // Every plan says why, and each part is a mode with settings trace takes and pixels of
  // the image.
  require(!series.plan.reasons.empty() && !series.plan.kind.empty());
  for (const plotsift::settings::Plan_part& part : series.plan.parts) {
    require(!part.mode.empty() && part.size >= 1 && part.fraction > 0 && part.fraction <= 1);
    for (std::size_t k = 0; k < part.own.size(); ++k) {
      require(part.own.xs[k] >= 0 && part.own.ys[k] >= 0 && part.own.xs[k] < width &&
              part.own.ys[k] < height);
    }
  }
  return 0;
}
