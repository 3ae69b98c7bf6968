// A small RGBA picture for the image-layer tests: white, painted by rectangles (corners
// included), a colour laid over what is there with a given opacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift {

struct Picture {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;
  Picture(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 255) {}
  Picture& fill(int x0, int y0, int x1, int y1, const raster::Rgb& c, double alpha = 1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        std::uint8_t* p = at(x, y);
        p[0] = static_cast<std::uint8_t>(p[0] * (1 - alpha) + c.r * alpha + 0.5);
        p[1] = static_cast<std::uint8_t>(p[1] * (1 - alpha) + c.g * alpha + 0.5);
        p[2] = static_cast<std::uint8_t>(p[2] * (1 - alpha) + c.b * alpha + 0.5);
      }
    }
    return *this;
  }
  std::uint8_t* at(int x, int y) { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
  raster::Rgba_view view() const { return {bytes.data(), width, height}; }
};

}  // namespace plotsift
