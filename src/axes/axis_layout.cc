#include "axes/axis_layout.h"

#include <algorithm>

#include "analysis/layout_rules.h"

namespace plotsift::axes {

Axis_layout find_axis_layout(const Ink_map& ink) {
  Axis_layout layout;
  layout.frame = find_plot_frame(ink);
  const int max_tick = std::max(analysis::k_min_max_tick, std::min(ink.width(), ink.height()) /
                                                              analysis::k_tick_share_divisor);
  const Spine* spines[4] = {&layout.frame.bottom, &layout.frame.left, &layout.frame.top,
                            &layout.frame.right};
  for (const Side side : {Side::bottom, Side::left, Side::top, Side::right}) {
    const auto i = static_cast<std::size_t>(side);
    layout.ticks[i] = find_tick_marks(ink, *spines[i], side, max_tick);
  }
  layout.labels = find_label_boxes(ink, layout.frame);
  layout.gridlines = find_gridlines(ink, layout.frame);
  return layout;
}

}  // namespace plotsift::axes
