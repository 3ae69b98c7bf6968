// Chooses the mode, size and fraction for one series mask from its statistics, and says
// why in one line per choice, so a person can check or override them. The kinds are
// tried in turn: bars on a baseline (touching bars of a histogram cut into bins), clusters
// of dots, markers (alone, or joined by a line), and lines (steps, dashes or a plain
// stroke). A plan holds the parts to trace: one part, or for markers joined by a line the
// markers (points) and then the stroke (curve), listed in that order as the points_curves
// modes list them.
// In:   the mask's facts (series_analysis.h in the chart layer gathers them) and the other
//       ink of the image (what may hide a bar or a level).
// Out:  the plan: its kind, parts (pixels in row-major order, or where a part reads a
//       list of the mask as it is, which one), reasons, and whether a line is listed
//       along x (one y per x, function_like.h).
// Cost: linear in the pixels and the plot's extent, plus sorts of the blobs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "raster/pixel_box.h"
#include "settings/cluster_fraction.h"
#include "settings/dot_groups.h"
#include "settings/line_shapes.h"
#include "settings/mask_shapes.h"
#include "settings/other_ink.h"

namespace plotsift::settings {

struct Mask_facts {
  const Pixel_box& area;     // the box read
  const Pixel_list& pixels;  // the series' shapes: the mask, outlines filled
  const Pixel_list& markers;
  const Pixel_list& stroke;
  const std::vector<Blob_shape>& blobs;
  const std::vector<Blob_shape>& marker_blobs;
  const std::optional<Cluster_choice>& clusters;
  const std::optional<Dot_groups>& dot_groups;
  const Axis_runs& axis_runs;
  const std::optional<Dash_size>& dashes;
  double stroke_width;
  int overlaps_cut;
};

// Which list a part traces: its own, or one the mask's result holds already.
enum class Part_pixels { own, shape, markers, stroke, dot_groups };

struct Plan_part {
  Part_pixels source = Part_pixels::own;
  Pixel_list own;
  std::string mode;
  double size = 1;
  double fraction = 0;
};

struct Settings_plan {
  std::string kind;
  std::vector<Plan_part> parts;
  std::vector<std::string> reasons;
  bool markers_first = false;
  bool x_order = false;
};

Settings_plan choose_settings(const Mask_facts& mask, const Other_ink& ink);

}  // namespace plotsift::settings
