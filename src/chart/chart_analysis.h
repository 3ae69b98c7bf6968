// A chart image analysed in one pass: its layout, the series the layout tells from the
// other inks, the mask, statistics and settings plan of every series asked for, and the
// legend entry of each series and colour for the names the legend writes.
// In:   image, the request: the colours to read (none given: every series the layout
//       discovers), the one selection they are read with, whether the image went through
//       JPEG, whether legend entries are wanted, whether series are read of one chart only.
// Out:  Chart_analysis. analyses[i] is colors[i], the colours asked for (or the
//       discovered series; none for a figure of several panels when one_chart);
//       legends holds, when the layout found a legend and legends were asked for, the
//       entry of each discovered series and each colour asked for that no analysis of the
//       analysis' own selection gave (the legend box read alone).
// Cost: the layout's passes over the image, then one series analysis a colour
//       (series_analysis.h), and one of the legend box a legend entry.
#pragma once

#include <optional>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/series_analysis.h"
#include "chart/series_scene.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::chart {

struct Chart_analysis_request {
  std::optional<std::vector<raster::Rgb>> colors;
  Series_selection selection;
  bool jpeg = false;
  bool legends = false;
  // The series read only when the layout finds one chart: a figure's panels are each
  // analysed on their own.
  bool one_chart = false;
};

struct Colour_legend {
  raster::Rgb color;
  std::optional<Legend_entry> entry;
};

struct Chart_analysis {
  Chart_layout layout;
  std::vector<std::size_t> series;  // indices into layout.plot_palette.inks
  Series_scene scene;               // what the series are read against
  std::vector<raster::Rgb> colors;  // what analyses were read for
  std::vector<Series_analysis> analyses;
  std::vector<Colour_legend> legends;
};

// What a series of this layout is read against.
Series_scene scene_of(const Chart_layout& layout, bool jpeg);

Chart_analysis analyse_chart(const raster::Rgba_view& image, const Chart_analysis_request& request);

}  // namespace plotsift::chart
