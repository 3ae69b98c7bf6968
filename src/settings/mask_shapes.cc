#include "settings/mask_shapes.h"

namespace plotsift::settings {

Pixel_list pixels_of(const std::vector<std::uint8_t>& bits, const Pixel_box& box) {
  Pixel_list out;
  const int width = box.width();
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (!bits[i]) continue;
    out.xs.push_back(static_cast<double>(box.x0 + static_cast<int>(i % width)));
    out.ys.push_back(static_cast<double>(box.y0 + static_cast<int>(i / width)));
  }
  return out;
}

std::vector<Blob_shape> blobs_of(const std::vector<analysis::Blob>& blobs, const Pixel_box& box) {
  std::vector<Blob_shape> out;
  out.reserve(blobs.size());
  for (const analysis::Blob& b : blobs) {
    const Pixel_box at{b.box.x0 + box.x0, b.box.y0 + box.y0, b.box.x1 + box.x0, b.box.y1 + box.y0};
    out.push_back({at, b.pixels, b.sum_x / static_cast<double>(b.pixels) + box.x0,
                   b.sum_y / static_cast<double>(b.pixels) + box.y0});
  }
  return out;
}

bool outside_boxes(double x, double y, const std::vector<Pixel_box>& boxes) {
  for (const Pixel_box& b : boxes) {
    if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return false;
  }
  return true;
}

Pixel_list pixels_outside(const Pixel_list& pixels, const std::vector<Pixel_box>& boxes) {
  Pixel_list kept;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (!outside_boxes(pixels.xs[i], pixels.ys[i], boxes)) continue;
    kept.xs.push_back(pixels.xs[i]);
    kept.ys.push_back(pixels.ys[i]);
  }
  return kept;
}

}  // namespace plotsift::settings
