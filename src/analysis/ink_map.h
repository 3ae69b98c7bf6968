// What each pixel of a chart is made of, found once for every step that reads the frame,
// the lines and the text: whether it is ink (differs from the background by more than
// JPEG noise) and, for a grey pixel, its luminance.
// In:   an RGBA view (rows top to bottom) and the background colour (the image's most
//       frequent colour).
// Out:  row(y), the ink bits of a row, 64 pixels a word, rows padded to whole words;
//       grey(x, y), the luminance of a grey pixel blended over the background, or -1 for
//       a coloured one (a fully transparent pixel is background); darkness(x, y), how much
//       darker than the background a grey pixel is (0 for colour); page(), the luminance
//       the image's border shows most.
// Cost: one pass over the pixels (a run of one RGBA value shares one test), and one over
//       the border; memory of two bytes and one bit a pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Rgb;
using raster::rgb_of;

class Ink_map {
 public:
  Ink_map(const raster::Rgba_view& image, const Rgb& background);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int words() const { return width_in_words; }
  const std::uint64_t* row(int y) const {
    return bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_in_words);
  }

  // The background's luminance, the level darkness is measured from.
  int background() const { return background_; }
  int page() const { return page_; }
  int grey(int x, int y) const { return grey_[index(x, y)]; }
  int darkness(int x, int y) const {
    const int g = grey(x, y);
    return g < 0 ? 0 : std::clamp(background_ - g, 0, 255);
  }
  // How far a grey pixel's luminance lies from `level` (the page's, the plot's); 0 for a
  // coloured pixel.
  int contrast(int x, int y, int level) const {
    const int g = grey(x, y);
    return g < 0 ? 0 : std::abs(g - level);
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  int width_in_words;
  int background_;
  int page_ = 255;
  std::vector<std::uint64_t> bits;
  std::vector<std::int16_t> grey_;
};

// Rec. 601 weights in integers: (299 r + 587 g + 114 b) / 1000.
inline int luminance(const std::uint8_t* p) {
  return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

// The luminance of a colour, as of a pixel of it.
int level_of(const Rgb& color);
// A grey pixel's luminance blended over the background's; -1 for a coloured one.
std::int16_t grey_of(const std::uint8_t* p, int background);

}  // namespace plotsift::analysis
