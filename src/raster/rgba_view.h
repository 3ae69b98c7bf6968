// A read-only view of a decoded 8-bit RGBA image, as the decoder hands it over: rows top to
// bottom, pixels left to right, 4 bytes a pixel (red, green, blue, alpha), no row padding.
// Pixel (x, y) has x = column and y = row from the top-left corner, as everywhere in plotsift.
// The view owns nothing: the caller keeps the bytes alive for as long as the view is used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plotsift::raster {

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
