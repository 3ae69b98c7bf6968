#include "chart/chart_layout.h"

namespace plotsift::chart {

namespace {

analysis::Rgb background_of(const analysis::Colour_bins& colours) {
  const analysis::Palette palette = analysis::palette_of(colours);
  return palette.background_pixels > 0 ? palette.background : analysis::Rgb{255, 255, 255};
}

}  // namespace

analysis::Rgb chart_background(const raster::Rgba_view& image) {
  return background_of(analysis::count_colours(image, raster::whole_image(image)));
}

Chart_layout find_chart_layout(const raster::Rgba_view& image) {
  Chart_layout layout;
  const raster::Pixel_box whole = raster::whole_image(image);
  const analysis::Colour_bins whole_colours = analysis::count_colours(image, whole);
  layout.background = background_of(whole_colours);
  const analysis::Ink_map ink(image, layout.background);
  layout.background_luminance = ink.background();
  layout.page = ink.page();
  layout.lines = analysis::find_plot_lines(image, ink, layout.background);
  layout.plot_palette = analysis::palette_of(
      analysis::count_colours_within(image, whole_colours, whole, layout.lines.inner));
  layout.axes = axes::find_axis_layout(ink);
  layout.panels = find_figure_panels(image);
  return layout;
}

}  // namespace plotsift::chart
