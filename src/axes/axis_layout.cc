/*
 * Builds one Ink_mask from the image and finds the plot frame on it first, because the tick, label
 * and gridline searches all take that frame or its spines as input.
 */
#include "axes/axis_layout.h"

#include <algorithm>

#include "axes/ink_mask.h"

namespace plotsift::axes {

Axis_layout find_axis_layout(const raster::Rgba_view& image) {
  const Ink_mask ink(image);
  Axis_layout layout;
  layout.background = ink.background();
  layout.frame = find_plot_frame(ink);
  // Major ticks are a few points long: about 15 pixels at 300 dpi on a 6-inch chart.
  const int max_tick = std::max(6, std::min(ink.width(), ink.height()) / 25);
  // Must follow the numeric order of Side, whose value indexes both this array and layout.ticks.
  const Spine* spines[4] = {&layout.frame.bottom, &layout.frame.left, &layout.frame.top,
                            &layout.frame.right};
  for (const Side side : {Side::bottom, Side::left, Side::top, Side::right}) {
    const auto i = static_cast<std::size_t>(side);
    // An 800 x 600 image gives a max_tick of 600 / 25 = 24.
    layout.ticks[i] = find_tick_marks(ink, *spines[i], side, max_tick);
  }
  layout.labels = find_label_boxes(ink, layout.frame);
  layout.gridlines = find_gridlines(ink, layout.frame);
  return layout;
}

}  // namespace plotsift::axes
