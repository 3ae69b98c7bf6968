// A series mask as the settings read it: its pixels in image coordinates, row-major (the
// order trace takes them in), and its 8-connected pieces (blobs) with their boxes, pixel
// counts and centroids.
// In:   a Series_mask. Out: the lists, blobs in scan order of their first pixel.
// Cost: one pass over the mask's bits and one over its blobs.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/series_mask.h"
#include "raster/pixel_box.h"

namespace plotsift::settings {

using raster::Pixel_box;

struct Pixel_list {
  std::vector<double> xs;
  std::vector<double> ys;
  std::size_t size() const { return xs.size(); }
};

struct Blob_shape {
  Pixel_box box;  // image pixels, corners included
  std::int64_t pixels = 0;
  double cx = 0;
  double cy = 0;
};

Pixel_list pixels_of(const std::vector<std::uint8_t>& bits, const Pixel_box& box);
std::vector<Blob_shape> blobs_of(const std::vector<analysis::Blob>& blobs, const Pixel_box& box);

// The pixels whose coordinates (whole numbers) lie in none of the boxes, in their order:
// a sweep over the rows, (n + boxes) log(width) and the rows spanned.
Pixel_list pixels_outside(const Pixel_list& pixels, const std::vector<Pixel_box>& boxes);
bool outside_boxes(double x, double y, const std::vector<Pixel_box>& boxes);

}  // namespace plotsift::settings
