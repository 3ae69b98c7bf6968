// How much darker than the background each pixel of an image is, for finding the chart's
// frame, tick marks and label text, which charts draw in black or dark grey.
// In:   an RGBA view (rows top to bottom).
// Out:  darkness(x, y) in 0..255: the background's luminance minus the pixel's, or 0 for a
//       saturated (coloured) pixel, so that series lines and fills never count as frame ink.
//       The background is the most common luminance among opaque pixels; a fully transparent
//       pixel counts as background. grey(x, y): the luminance of a grey pixel, or -1 for a
//       coloured one; page(): the most common luminance along the image's border.
// Cost: two passes over the pixels, three bytes a pixel.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/rgba_view.h"

namespace plotsift::axes {

class Ink_mask {
 public:
  explicit Ink_mask(const raster::Rgba_view& image);

  int width() const { return width_; }
  int height() const { return height_; }
  int background() const { return background_; }
  int page() const { return page_; }
  int grey(int x, int y) const { return grey_[index(x, y)]; }
  int darkness(int x, int y) const { return darkness_[index(x, y)]; }
  // How far a grey pixel's luminance lies from `level` (the page's, the plot's); 0 for a
  // coloured pixel.
  int contrast(int x, int y, int level) const {
    const int g = grey(x, y);
    return g < 0 ? 0 : std::abs(g - level);
  }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  int background_;
  int page_ = 255;
  std::vector<std::uint8_t> darkness_;
  std::vector<std::int16_t> grey_;
};

// Strokes of the frame and the ticks: an anti-aliased one-pixel line split over two
// pixels still leaves one of them above this; light grey gridlines (about 80) stay below.
constexpr int k_stroke_darkness = 100;
// Text glyphs are thinner than strokes at small sizes, so their pixels count from here.
constexpr int k_text_darkness = 80;

}  // namespace plotsift::axes
