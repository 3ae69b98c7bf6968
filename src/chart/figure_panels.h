// The panels of a figure (a grid of subplots, as papers print them). Panels stand apart on
// the page: between two of them runs a gutter, a band of rows or columns with no ink across
// the whole piece. The figure is cut along its gutters, then each piece along its own (a
// grid's rows, then the panels of a row), and every piece whose own frame fills much of it
// is a panel; pieces without one (an axis title, a panel label, a legend outside the axes)
// belong to the nearest panel. Fewer than two frames: the figure is one chart.
// In:   an RGBA view (rows top to bottom).
// Out:  the panels in reading order (rows top to bottom, left to right within a row), each
//       with its box (the frame with its labels, titles and legend), its plot area (the
//       frame of its spines or fill) and the box of the text line that names it ("(a)",
//       "B") when one stands above its frame at the left; none for a chart of one panel.
//       Boxes inclusive, in the figure's pixels.
// Cost: a row and a column profile of each piece a few levels deep (each level reads every
//       pixel at most once), then for a figure of several pieces the frame of each large
//       piece (its ink map and axis layout, on a copy of the piece); one piece's copy held
//       at a time.
#pragma once

#include <optional>
#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::chart {

struct Figure_panel {
  raster::Pixel_box box;
  raster::Pixel_box plot_area;
  std::optional<raster::Pixel_box> label;
};

std::vector<Figure_panel> find_figure_panels(const raster::Rgba_view& image);

}  // namespace plotsift::chart
