// Statistics of a series mask that tell lines apart: how much of it lies in straight runs
// along the axes (a step line) and, for a line in many alike pieces, the gap between
// dashes that fission must reach across.
// In:   the mask's bits (row-major over its box, width x height), the shortest run that
//       counts, and the blobs with the mask's pixel count.
// Out:  axis runs: the share of pixels in a row or column run at least min_run long, and
//       how many such row runs and column runs (risers) there are. dash size: none for
//       fewer than 8 pieces, a piece over 0.3 of the pixels or pieces unlike each other
//       (the upper quartile of their areas over twice the lower); else the median gap to
//       the nearest piece among the 8 before and after in x order, and the fission size
//       whose reach of 1.5 x size passes a gap of g pixels (g + 1 between coordinates)
//       with a pixel to spare.
// Cost: one pass over the bits; a sort of the blobs and a constant number of
//       neighbours each.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/mask_shapes.h"

namespace plotsift::settings {

struct Axis_runs {
  double min_run = 0;
  double share = 0;
  int horizontal_runs = 0;
  int vertical_runs = 0;
};

struct Dash_size {
  int size = 1;
  double gap = 0;
  int pieces = 0;
};

Axis_runs axis_runs(const std::vector<std::uint8_t>& bits, int width, int height, double min_run);

std::optional<Dash_size> dash_size(const std::vector<Blob_shape>& blobs, std::size_t total);

}  // namespace plotsift::settings
