#include "raster/color_selection.h"

#include <algorithm>
#include <cstring>

#include "raster/excluded_spans.h"

namespace plotsift::raster {

namespace {

// The largest squared RGB distance: 3 x 255^2.
constexpr std::uint32_t k_largest_squared = 3 * 255 * 255;
// Pixels are tested a block at a time into a mask with no branch, which the compiler
// turns into vector code; only a block with a match is walked again to list it.
constexpr int k_block = 64;

std::uint32_t channel(std::uint32_t pixel, int index) {
  // The bytes of a pixel in memory order, whatever the machine's byte order.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return (pixel >> (24 - 8 * index)) & 255;
#else
  return (pixel >> (8 * index)) & 255;
#endif
}

// Marks the pixels of a block that match; returns whether any does. A chart is mostly
// runs of one colour, so a block of one colour is decided by its first pixel. Otherwise
// the squares are taken in float, which holds every whole number up to 2^24 exactly (the
// largest sum is 195075): the test stays exact and vectorizes without wide integer
// multiplies.
bool match_block(const std::uint8_t* at, int count, const Color_radius& radius,
                 std::uint8_t* hits) {
  std::uint32_t pixels[k_block];
  // The block against itself one pixel on: equal exactly when all its pixels are.
  if (std::memcmp(at, at + 4, 4 * static_cast<std::size_t>(count - 1)) == 0) {
    const bool hit = radius.matches(at);
    std::memset(hits, hit ? 1 : 0, static_cast<std::size_t>(count));
    return hit;
  }
  std::memcpy(pixels, at, 4 * static_cast<std::size_t>(count));
  const auto r = static_cast<float>(radius.red());
  const auto g = static_cast<float>(radius.green());
  const auto b = static_cast<float>(radius.blue());
  const auto most = static_cast<float>(radius.squared_limit());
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

// Columns x0..x1 of row y: the matches appended to `found` (kept) or counted as
// excluded; false when the selected pixels would pass max_selected.
bool select_part(const Rgba_view& image, const Color_radius& radius, int y, int x0, int x1,
                 bool kept, std::size_t max_selected, Selection& found) {
  std::uint8_t hits[k_block];
  for (int x = x0; x <= x1; x += k_block) {
    const int count = std::min(k_block, x1 - x + 1);
    if (!match_block(image.pixel(x, y), count, radius, hits)) continue;
    for (int i = 0; i < count; ++i) {
      if (hits[i] == 0) continue;
      if (!kept) {
        ++found.excluded;
        continue;
      }
      if (found.xs.size() == max_selected) return false;
      found.xs.push_back(x + i);
      found.ys.push_back(y);
    }
  }
  return true;
}

bool select_rows(const Rgba_view& image, const Color_radius& radius, Pixel_box box,
                 std::size_t max_selected, Excluded_spans& left_out, Selection& found) {
  for (int y = box.y0; y <= box.y1; ++y) {
    if (left_out.empty()) {
      if (!select_part(image, radius, y, box.x0, box.x1, true, max_selected, found)) return false;
      continue;
    }
    bool within = true;
    for_each_part(left_out.row(y), box.x0, box.x1, [&](int x0, int x1, bool kept) {
      within = within && select_part(image, radius, y, x0, x1, kept, max_selected, found);
    });
    if (!within) return false;
  }
  return true;
}

}  // namespace

Color_radius::Color_radius(const Rgb& color, double tolerance)
    : red_(static_cast<int>(color.r)),
      green_(static_cast<int>(color.g)),
      blue_(static_cast<int>(color.b)) {
  const double squared = tolerance * tolerance;
  selects_ = squared >= 0;
  if (selects_) {
    squared_limit_ =
        squared >= k_largest_squared ? k_largest_squared : static_cast<std::uint32_t>(squared);
  }
}

Selection select_color(const Rgba_view& image, Rgb color, double tolerance, Pixel_box box,
                       std::size_t max_selected, const std::vector<Pixel_box>& left_out) {
  Selection found;
  box = box.clipped(image.width, image.height);
  const Color_radius radius(color, tolerance);
  if (box.empty() || !radius.selects()) return found;
  Excluded_spans spans(left_out);
  if (!select_rows(image, radius, box, max_selected, spans, found)) {
    found = Selection{};
    found.over_limit = true;
  }
  return found;
}

}  // namespace plotsift::raster
