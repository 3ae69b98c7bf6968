#include "axes/ink_mask.h"

#include <algorithm>
#include <array>

#include "analysis/rgb.h"

namespace plotsift::axes {

namespace {

// Rec. 601 weights in integers: (299 r + 587 g + 114 b) / 1000.
int luminance(const std::uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// Coloured pixels are series, not frame: a chroma above this (max - min channel) is no ink.
constexpr int k_max_ink_chroma = 72;

int background_luminance(const raster::Rgba_view& image) {
  std::array<std::size_t, 256> counts{};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      if (p[3] != 0) ++counts[static_cast<std::size_t>(luminance(p))];
    }
  }
  const auto most = std::max_element(counts.begin(), counts.end());
  return *most == 0 ? 255 : static_cast<int>(most - counts.begin());
}

// The page colour is what the border shows most, as charts leave a margin round the plot.
int border_luminance(const raster::Rgba_view& image) {
  std::array<std::size_t, 256> counts{};
  const auto count = [&](int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    ++counts[static_cast<std::size_t>(p[3] == 0 ? 255 : luminance(p))];
  };
  for (int x = 0; x < image.width; ++x) count(x, 0), count(x, image.height - 1);
  for (int y = 0; y < image.height; ++y) count(0, y), count(image.width - 1, y);
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

Ink_mask::Ink_mask(const raster::Rgba_view& image)
    : width_(image.width),
      height_(image.height),
      background_(background_luminance(image)),
      darkness_(image.pixel_count(), 0),
      grey_(image.pixel_count(), -1) {
  if (image.pixel_count() > 0) page_ = border_luminance(image);
  const int background = background_;
  std::size_t i = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x, ++i) {
      const std::uint8_t* p = image.pixel(x, y);
      if (p[3] == 0) {
        grey_[i] = static_cast<std::int16_t>(background);
        continue;
      }
      if (analysis::chroma(analysis::rgb_of(p)) > k_max_ink_chroma) continue;
      // Blend a partly transparent pixel over the background before comparing.
      const int lum = (luminance(p) * p[3] + background * (255 - p[3])) / 255;
      grey_[i] = static_cast<std::int16_t>(lum);
      darkness_[i] = static_cast<std::uint8_t>(std::clamp(background - lum, 0, 255));
    }
  }
}

}  // namespace plotsift::axes
