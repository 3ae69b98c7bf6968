#include "raster/color_selection.h"

#include <algorithm>
#include <cstring>

namespace plotsift::raster {

namespace {

// The largest squared RGB distance: 3 x 255^2.
constexpr std::uint32_t k_largest_squared = 3 * 255 * 255;
// Pixels are tested a block at a time into a mask with no branch, which the compiler
// turns into vector code; only a block with a match is walked again to list it.
constexpr int k_block = 64;

// Squared distances are whole numbers, so d2 <= T * T (taken in double, as the reference
// rule does) is d2 <= floor(T * T) in integers; NaN selects nothing.
bool squared_limit(double tolerance, std::uint32_t& limit) {
  const double squared = tolerance * tolerance;
  if (!(squared >= 0)) return false;
  limit = squared >= k_largest_squared ? k_largest_squared : static_cast<std::uint32_t>(squared);
  return true;
}

std::uint32_t channel(std::uint32_t pixel, int index) {
  // The bytes of a pixel in memory order, whatever the machine's byte order.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return (pixel >> (24 - 8 * index)) & 255;
#else
  return (pixel >> (8 * index)) & 255;
#endif
}

bool matches(std::uint32_t pixel, Rgb color, std::uint32_t limit) {
  const int dr = static_cast<int>(channel(pixel, 0)) - color.r;
  const int dg = static_cast<int>(channel(pixel, 1)) - color.g;
  const int db = static_cast<int>(channel(pixel, 2)) - color.b;
  return static_cast<std::uint32_t>(dr * dr + dg * dg + db * db) <= limit && channel(pixel, 3) != 0;
}

// Marks the pixels of a block that match; returns whether any does. A chart is mostly
// runs of one colour, so a block of one colour is decided by its first pixel. Otherwise
// the squares are taken in float, which holds every whole number up to 2^24 exactly (the
// largest sum is 195075): the test stays exact and vectorizes without wide integer
// multiplies.
bool match_block(const std::uint8_t* at, int count, Rgb color, std::uint32_t limit,
                 std::uint8_t* hits) {
  std::uint32_t pixels[k_block];
  // The block against itself one pixel on: equal exactly when all its pixels are.
  if (std::memcmp(at, at + 4, 4 * static_cast<std::size_t>(count - 1)) == 0) {
    std::memcpy(pixels, at, 4);
    const bool hit = matches(pixels[0], color, limit);
    std::memset(hits, hit ? 1 : 0, static_cast<std::size_t>(count));
    return hit;
  }
  std::memcpy(pixels, at, 4 * static_cast<std::size_t>(count));
  const auto r = static_cast<float>(color.r);
  const auto g = static_cast<float>(color.g);
  const auto b = static_cast<float>(color.b);
  const auto most = static_cast<float>(limit);
  std::uint8_t any = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t pixel = pixels[i];
    const float dr = static_cast<float>(static_cast<int>(channel(pixel, 0))) - r;
    const float dg = static_cast<float>(static_cast<int>(channel(pixel, 1))) - g;
    const float db = static_cast<float>(static_cast<int>(channel(pixel, 2))) - b;
    const float squared = dr * dr + dg * dg + db * db;
    hits[i] = static_cast<std::uint8_t>((squared <= most) & (channel(pixel, 3) != 0));
    any |= hits[i];
  }
  return any != 0;
}

// The matches in rows box.y0..box.y1, appended to `found`; false when they would pass
// max_selected.
bool select_rows(const Rgba_view& image, Rgb color, std::uint32_t limit, Pixel_box box,
                 std::size_t max_selected, Selection& found) {
  std::uint8_t hits[k_block];
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; x += k_block) {
      const int count = std::min(k_block, box.x1 - x + 1);
      if (!match_block(image.pixel(x, y), count, color, limit, hits)) continue;
      for (int i = 0; i < count; ++i) {
        if (hits[i] == 0) continue;
        if (found.xs.size() == max_selected) return false;
        found.xs.push_back(x + i);
        found.ys.push_back(y);
      }
    }
  }
  return true;
}

}  // namespace

Selection select_color(const Rgba_view& image, Rgb color, double tolerance, Pixel_box box,
                       std::size_t max_selected) {
  Selection found;
  box = box.clipped(image.width, image.height);
  std::uint32_t limit = 0;
  if (box.empty() || !squared_limit(tolerance, limit)) return found;
  if (!select_rows(image, color, limit, box, max_selected, found)) {
    found = Selection{};
    found.over_limit = true;
  }
  return found;
}

}  // namespace plotsift::raster
