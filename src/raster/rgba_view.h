// A read-only view of a decoded 8-bit RGBA image, as the decoder hands it over: rows top to
// bottom, pixels left to right, 4 bytes a pixel (red, green, blue, alpha), no row padding.
// Pixel (x, y) has x = column and y = row from the top-left corner, as everywhere in plotsift.
// The view owns nothing: the caller keeps the bytes alive for as long as the view is used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plotsift::raster {

// The largest image any step reads. Pixel indices below the binding are taken as int
// products of a row and a side, some with a margin of a pixel or two (a distance map's
// border): 2^30 pixels and sides of 2^28 keep every such product under 2^31. A decoded
// 2^30-pixel image is 4 GiB of RGBA, more than one buffer of the runtime holds.
constexpr int k_largest_side = 1 << 28;
constexpr std::size_t k_largest_pixel_count = std::size_t{1} << 30;

inline bool within_image_limits(double width, double height) {
  return width <= k_largest_side && height <= k_largest_side &&
         width * height <= static_cast<double>(k_largest_pixel_count);
}

struct Rgba_view {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;

  std::size_t pixel_count() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  const std::uint8_t* pixel(int x, int y) const {
    return data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                      4;
  }
};

}  // namespace plotsift::raster
