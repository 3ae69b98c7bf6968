// The 8-connected pieces of a mask, in the order their first pixel comes in a row-major
// scan. In: a mask of width x height bytes (non-zero = set). Out: a label per pixel
// (-1 where unset) and per piece its box, pixel count and coordinate sums (mask
// coordinates). Cost: linear: the runs of each row, joined to the touching runs of the
// row above in a union-find forest, then one write of each run's labels; 12 bytes a run.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/pixel_box.h"

namespace plotsift::analysis {

using raster::Pixel_box;

struct Blob {
  Pixel_box box;
  std::int64_t pixels = 0;
  double sum_x = 0;
  double sum_y = 0;
};

struct Blob_list {
  std::vector<std::int32_t> labels;
  std::vector<Blob> blobs;
};

Blob_list find_blobs(const std::vector<std::uint8_t>& mask, int width, int height);

}  // namespace plotsift::analysis
