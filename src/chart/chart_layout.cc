#include "chart/chart_layout.h"

#include <algorithm>
#include <vector>

namespace plotsift::chart {

namespace {

raster::Rgb background_of(const analysis::Color_bins& colors) {
  const analysis::Palette palette = analysis::palette_of(colors);
  return palette.background_pixels > 0 ? palette.background : raster::Rgb{255, 255, 255};
}

// The height of the chart's text: the median height of the tick labels below (or above)
// the plot, set upright; 0 without any.
int text_height(const axes::Axis_layout& axes) {
  for (const axes::Side side : {axes::Side::bottom, axes::Side::top}) {
    std::vector<int> heights;
    for (const raster::Pixel_box& box : axes.labels.sides[static_cast<std::size_t>(side)])
      heights.push_back(box.height());
    if (heights.empty()) continue;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
  }
  return 0;
}

}  // namespace

raster::Rgb chart_background(const raster::Rgba_view& image) {
  return background_of(analysis::count_color_bins(image, raster::whole_image(image)));
}

Chart_layout find_chart_layout(const raster::Rgba_view& image, analysis::Coding coding) {
  Chart_layout layout;
  const raster::Pixel_box whole = raster::whole_image(image);
  const analysis::Color_bins whole_colors = analysis::count_color_bins(image, whole);
  layout.background = background_of(whole_colors);
  const analysis::Ink_map ink(image, layout.background);
  layout.background_luminance = ink.background();
  layout.page = ink.page();
  layout.axes = axes::find_axis_layout(ink);
  layout.lines = analysis::find_plot_lines(image, ink, layout.background, text_height(layout.axes));
  const analysis::Color_bins plot_colors =
      analysis::count_color_bins_within(image, whole_colors, whole, layout.lines.inner);
  layout.plot_palette = analysis::palette_of(plot_colors);
  // The inks each pixel is weighed against stay the exact bins' (a given colour reads the
  // same); only the series offered come from the noise model.
  layout.series_palette = coding == analysis::Coding::jpeg
                              ? analysis::palette_of(plot_colors, coding)
                              : layout.plot_palette;
  layout.panels = find_figure_panels(image);
  return layout;
}

}  // namespace plotsift::chart
