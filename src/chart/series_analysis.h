// One series of a chart as the settings are chosen from it: the mask of its colour, the
// markers told from the stroke, the pixel lists trace will read, the pieces with their
// boxes, and the shape statistics of dot clusters.
// In:   an RGBA view, the chart's scene, the series colour and its selection
//       (series_inks.h makes the ink model and the mask request of them).
// Out:  the mask and its marker split; pixels (the mask's), shape pixels (the mask with the
//       insides of outlines filled, analysis/outline_fill.h, from which everything after
//       is read), markers and stroke as image coordinates in
//       row-major order; blobs and marker blobs in image pixels. clusters: the cut of the
//       blobs' spanning tree (point_density's fraction) when the mask has enough blobs to
//       be clusters of dots; dot_groups: the same blobs read as tight groups of separate
//       dots, lone blobs left out, when they are; axis_runs and dashes, the line
//       statistics of settings/line_shapes.h; plan, the settings chosen from all of these
//       with their reasons (settings/auto_settings.h). legend: under the colour model, the
//       series' swatch in the legend box (its largest piece there, the first on a tie)
//       and where its label begins, 3 px to the right of it at its centroid's row.
// Cost: the mask and the marker split (linear in the box), lists linear in the pixels,
//       the spanning tree n log n in the blobs and a sort of the pixels' distances; the
//       plan as auto_settings.h says; a mask of the legend box.
#pragma once

#include <optional>
#include <vector>

#include "analysis/blend.h"
#include "analysis/marker_split.h"
#include "analysis/series_mask.h"
#include "chart/series_scene.h"
#include "raster/rgba_view.h"
#include "settings/auto_settings.h"
#include "settings/cluster_fraction.h"
#include "settings/dot_groups.h"
#include "settings/line_shapes.h"
#include "settings/mask_shapes.h"

namespace plotsift::chart {

struct Legend_entry {
  raster::Pixel_box swatch;
  double label_x = 0;
  double label_y = 0;
};

struct Series_analysis {
  analysis::Series_mask mask;
  analysis::Marker_split split;
  settings::Pixel_list pixels;
  // The pixels with the insides of outlines filled, which the rest is read from: open
  // markers, crosses and outlined or hatched bars as the solid shapes they stand for.
  settings::Pixel_list shape_pixels;
  bool outlines_filled = false;
  double least_coverage = 0.5;  // the share of a pixel the ink covers from which it counts
  settings::Pixel_list markers;
  settings::Pixel_list stroke;
  std::vector<settings::Blob_shape> blobs;
  std::vector<settings::Blob_shape> marker_blobs;
  std::optional<settings::Cluster_choice> clusters;
  std::optional<settings::Dot_groups> dot_groups;
  settings::Axis_runs axis_runs;  // runs at least max(4, 4 x stroke width) long
  std::optional<settings::Dash_size> dashes;
  settings::Settings_plan plan;
  std::optional<Legend_entry> legend;
};

Series_analysis analyse_series(const raster::Rgba_view& image, const Series_scene& scene,
                               const raster::Rgb& color, const Series_selection& selection);

}  // namespace plotsift::chart
