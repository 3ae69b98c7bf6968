// Counts the colours of the pixels inside a box and lists the leading ones, each with its
// number of pixels and the first pixel of that colour in row-major order. Fully
// transparent pixels (alpha 0) are not counted.
//
// In:   an RGBA view, a box (clipped to the image here), how many colours to list, and
//       an order: most pixels first, or nearest to a target colour first (by Euclidean
//       RGB distance, then most pixels). Ties go to the colour that appears first.
// Out:  at most `top` colours in that order.
// Cost: one read of each pixel in the box into an open-addressing table that grows with
//       the number of distinct colours (12 bytes a slot, at most half full; past 2^20
//       colours a flat count of all 2^24, 128 MB), then a bounded heap of the leading
//       ones: O(pixels + colours log top) time, at most 128 MB besides the image. The box
//       may hold at most 2^32 - 1 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/color_selection.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::raster {

struct Color_count {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  std::uint64_t pixels = 0;
  int first_x = 0;
  int first_y = 0;
};

std::vector<Color_count> count_colors(const Rgba_view& image, Pixel_box box, std::size_t top,
                                      std::optional<Rgb> nearest_to);

}  // namespace plotsift::raster
