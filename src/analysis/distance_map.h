// Distance of every pixel of a mask to the nearest unset pixel, by the 3-4 chamfer in
// two raster passes: within 8 % of the Euclidean distance, in pixels.
// In: width x height bytes, non-zero = set; edge_unset says whether beyond the mask's
// edge counts as unset (a shape touching the edge ends there) or as far away.
// Out: one float a pixel, 0 where unset.
// Cost: linear: two raster passes over one array of floats with a border of one pixel,
// which becomes the result.
#pragma once

#include <cstdint>
#include <vector>

namespace plotsift::analysis {

std::vector<float> distance_map(const std::vector<std::uint8_t>& mask, int width, int height,
                                bool edge_unset);

}  // namespace plotsift::analysis
