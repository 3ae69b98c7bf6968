#include "chart/chart_layout.h"

namespace plotsift::chart {

Chart_layout find_chart_layout(const raster::Rgba_view& image) {
  Chart_layout layout;
  const raster::Pixel_box whole{0, 0, image.width - 1, image.height - 1};
  const analysis::Colour_bins whole_colours = analysis::count_colours(image, whole);
  const analysis::Palette whole_palette = analysis::palette_of(whole_colours);
  // An image without an opaque pixel is shown on a white page.
  layout.background =
      whole_palette.background_pixels > 0 ? whole_palette.background : analysis::Rgb{255, 255, 255};
  const analysis::Ink_map ink(image, layout.background);
  layout.background_luminance = ink.background();
  layout.page = ink.page();
  layout.lines = analysis::find_plot_lines(image, ink, layout.background);
  layout.plot_palette = analysis::palette_of(
      analysis::count_colours_within(image, whole_colours, whole, layout.lines.inner));
  layout.axes = axes::find_axis_layout(ink);
  return layout;
}

}  // namespace plotsift::chart
