/*
 * Floods outward from each set pixel that has no label yet, so a label is also the index of its
 * piece in blobs. The mask must hold width x height bytes, since neighbours are checked against
 * those bounds alone.
 */
#include "analysis/blob_list.h"

#include <algorithm>

namespace plotsift::analysis {

Blob_list find_blobs(const std::vector<std::uint8_t>& mask, int width, int height) {
  Blob_list list;
  list.labels.assign(mask.size(), -1);
  std::vector<std::int64_t> queue;
  for (std::size_t start = 0; start < mask.size(); ++start) {
    if (!mask[start] || list.labels[start] >= 0) continue;
    const auto label = static_cast<std::int32_t>(list.blobs.size());
    Blob blob;
    // An inverted box, so the first pixel sets all four sides.
    blob.box = {width, height, -1, -1};
    queue.assign(1, static_cast<std::int64_t>(start));
    list.labels[start] = label;
    // The queue grows inside this loop, hence an index, which survives reallocation.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::int64_t at = queue[head];
      const int x = static_cast<int>(at % width);
      const int y = static_cast<int>(at / width);
      blob.box = {std::min(blob.box.x0, x), std::min(blob.box.y0, y), std::max(blob.box.x1, x),
                  std::max(blob.box.y1, y)};
      ++blob.pixels;
      blob.sum_x += x;
      blob.sum_y += y;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          // Without the x test, the right neighbour of a row's last pixel would be the next row's
          // first.
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const std::int64_t next = static_cast<std::int64_t>(ny) * width + nx;
          if (!mask[next] || list.labels[next] >= 0) continue;
          // Labelled when queued, not when visited, or several neighbours could queue and count it
          // twice.
          list.labels[next] = label;
          queue.push_back(next);
        }
      }
    }
    list.blobs.push_back(blob);
  }
  return list;
}

}  // namespace plotsift::analysis
