#include "chart/chart_analysis.h"

#include <algorithm>

#include "chart/series_discovery.h"

namespace plotsift::chart {

namespace {

bool same_rgb(const raster::Rgb& a, const raster::Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::vector<raster::Rgb> band_colours(const std::vector<analysis::Line_band>& bands) {
  std::vector<raster::Rgb> out;
  out.reserve(bands.size());
  for (const analysis::Line_band& band : bands) out.push_back(band.color);
  return out;
}

// The analysis' own selection: the colour model over the inner plot box, nothing left out.
bool own_selection(const Series_selection& selection) {
  return !selection.tolerance && !selection.box && selection.left_out.empty();
}

// The colours a legend entry is read for: the discovered series, then the colours asked
// for that are not among them.
std::vector<raster::Rgb> legend_colours(const Chart_analysis& chart) {
  std::vector<raster::Rgb> out;
  for (const std::size_t index : chart.series) {
    out.push_back(chart.layout.series_palette.inks[index].color);
  }
  for (const raster::Rgb& color : chart.colors) {
    const bool listed = std::any_of(out.begin(), out.end(),
                                    [&](const raster::Rgb& seen) { return same_rgb(seen, color); });
    if (!listed) out.push_back(color);
  }
  return out;
}

// The entries of the colours whose mask of the analysis' own selection is not made; a
// mask of the legend box alone finds the swatch of each.
std::vector<Colour_legend> legends_of(const raster::Rgba_view& image, const Series_scene& scene,
                                      const Chart_analysis& chart,
                                      const Series_selection& selection) {
  std::vector<Colour_legend> out;
  if (!scene.legend) return out;
  const bool own = own_selection(selection);
  Series_selection legend_box;
  legend_box.box = scene.legend;
  for (const raster::Rgb& color : legend_colours(chart)) {
    const bool made =
        own && std::any_of(chart.colors.begin(), chart.colors.end(),
                           [&](const raster::Rgb& read) { return same_rgb(read, color); });
    if (made) continue;
    out.push_back({color, analyse_series(image, scene, color, legend_box).legend});
  }
  return out;
}

}  // namespace

Series_scene scene_of(const Chart_layout& layout, bool jpeg) {
  Series_scene scene;
  scene.plot_background = layout.plot_palette.background;
  scene.page_background = layout.background;
  scene.gridlines = band_colours(layout.lines.gridlines);
  scene.spines = band_colours(layout.lines.spines);
  scene.inks = layout.plot_palette.inks;
  scene.legend = layout.lines.legend;
  scene.inner = layout.lines.inner;
  scene.jpeg = jpeg;
  return scene;
}

Chart_analysis analyse_chart(const raster::Rgba_view& image,
                             const Chart_analysis_request& request) {
  Chart_analysis chart;
  chart.layout =
      find_chart_layout(image, request.jpeg ? analysis::Coding::jpeg : analysis::Coding::lossless);
  const analysis::Palette& palette = chart.layout.series_palette;
  chart.series = discover_series(palette.inks, chart.layout.lines.inner, palette.background);
  if (request.one_chart && chart.layout.panels.size() > 1) {
    chart.colors = {};
  } else if (request.colors) {
    chart.colors = *request.colors;
  } else {
    for (const std::size_t index : chart.series) chart.colors.push_back(palette.inks[index].color);
  }
  chart.scene = scene_of(chart.layout, request.jpeg);
  chart.analyses.reserve(chart.colors.size());
  for (const raster::Rgb& color : chart.colors) {
    chart.analyses.push_back(analyse_series(image, chart.scene, color, request.selection));
  }
  if (request.legends) chart.legends = legends_of(image, chart.scene, chart, request.selection);
  return chart;
}

}  // namespace plotsift::chart
