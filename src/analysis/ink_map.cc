#include "analysis/ink_map.h"

#include <array>
#include <cmath>
#include <cstring>

#include "analysis/layout_rules.h"

namespace plotsift::analysis {

namespace {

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

int level_of(const Rgb& color) {
  const std::uint8_t p[3] = {static_cast<std::uint8_t>(std::lround(color.r)),
                             static_cast<std::uint8_t>(std::lround(color.g)),
                             static_cast<std::uint8_t>(std::lround(color.b))};
  return luminance(p);
}

std::int16_t grey_of(const std::uint8_t* p, int background) {
  if (p[3] == 0) return static_cast<std::int16_t>(background);
  if (chroma(rgb_of(p)) > k_grey_pixel_chroma) return -1;
  return static_cast<std::int16_t>((luminance(p) * p[3] + background * (255 - p[3])) / 255);
}

Ink_map::Ink_map(const raster::Rgba_view& image, const Rgb& background)
    : width_(image.width),
      height_(image.height),
      width_in_words((image.width + 63) / 64),
      background_(level_of(background)),
      bits(static_cast<std::size_t>(width_in_words) * static_cast<std::size_t>(image.height), 0),
      grey_(image.pixel_count(), -1) {
  if (image.pixel_count() > 0) page_ = border_luminance(image);
  for (int y = 0; y < image.height; ++y) {
    std::uint64_t* words = bits.data() + static_cast<std::size_t>(y) * width_in_words;
    std::int16_t* greys = grey_.data() + static_cast<std::size_t>(y) * width_;
    int x = 0;
    while (x < image.width) {
      const std::uint8_t* p = image.pixel(x, y);
      int end = x + 1;
      while (end < image.width && std::memcmp(p, p + 4 * (end - x), 4) == 0) ++end;
      const bool ink = p[3] != 0 && distance(rgb_of(p), background) > k_background_noise;
      const std::int16_t grey = grey_of(p, background_);
      for (; x < end; ++x) {
        if (ink) words[x >> 6] |= std::uint64_t{1} << (x & 63);
        greys[x] = grey;
      }
    }
  }
}

}  // namespace plotsift::analysis
