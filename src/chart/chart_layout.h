// The layout of one chart, found once from one ink map and read by every later step: the
// background, the plot area with its spines and gridlines, the legend box, the inks of the
// plot area, and what the axes are read from (the frame to a fraction of a pixel, the tick
// marks, the label boxes and the gridlines' centres).
// In:   an RGBA view (rows top to bottom) and how it was stored (JPEG scatters inks).
// Out:  background, the image's most frequent colour, which both the line bands and the
//       darkness of frame and text are measured against; lines, the plot area read from
//       long lines (inner is where the series are read); plot_palette, the inks of inner;
//       series_palette, the inks offered as series: for a JPEG the palette of the noise
//       model (analysis/palette.h), else plot_palette;
//       axes, the frame of spine strokes and what lies along it. The two boxes differ in
//       what they are for: axes.frame runs through the spines' centres, lines.inner
//       stops short of the spines' bands; panels, those of a figure of several
//       (figure_panels.h), none for one chart.
// Cost: a count of the colours, one pass for the ink map, two scans of it for the lines,
//       the frame's passes and one flood fill for the text; memory of about three bytes a
//       pixel; the panels' profiles, and for a figure of several the frames of its panels.
#pragma once

#include "analysis/ink_map.h"
#include "analysis/palette.h"
#include "analysis/plot_lines.h"
#include "axes/axis_layout.h"
#include "chart/figure_panels.h"
#include "raster/rgba_view.h"

namespace plotsift::chart {

struct Chart_layout {
  raster::Rgb background;
  int background_luminance = 255;  // the level darkness is measured from
  int page = 255;                  // the luminance the image's border shows most
  analysis::Plot_lines lines;
  analysis::Palette plot_palette;
  analysis::Palette series_palette;
  axes::Axis_layout axes;
  std::vector<Figure_panel> panels;
};

// The image's most frequent colour, which ink is told from; white for an image without an
// opaque pixel, as it is shown on a white page.
raster::Rgb chart_background(const raster::Rgba_view& image);

Chart_layout find_chart_layout(const raster::Rgba_view& image,
                               analysis::Coding coding = analysis::Coding::lossless);

}  // namespace plotsift::chart
