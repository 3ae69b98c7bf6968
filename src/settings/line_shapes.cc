#include "settings/line_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/cluster_fraction.h"

namespace plotsift::settings {

namespace {

// Marks the runs of set bits along one line (a row or a column, `count` bits `step` apart
// from `first`) at least min_run long; returns how many there are.
int mark_runs(const std::vector<std::uint8_t>& bits, std::size_t first, std::size_t step, int count,
              double min_run, std::vector<std::uint8_t>& in_run) {
  int runs = 0;
  for (int i = 0; i < count;) {
    if (!bits[first + step * i]) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < count && bits[first + step * j]) ++j;
    if (j - i >= min_run) {
      ++runs;
      for (int k = i; k < j; ++k) in_run[first + step * k] = 1;
    }
    i = j;
  }
  return runs;
}

int quartile(const std::vector<std::int64_t>& sorted, double q) {
  return static_cast<int>(sorted[static_cast<std::size_t>(std::floor(q * (sorted.size() - 1)))]);
}

}  // namespace

Axis_runs axis_runs(const std::vector<std::uint8_t>& bits, int width, int height, double min_run) {
  Axis_runs out;
  out.min_run = min_run;
  std::vector<std::uint8_t> in_run(bits.size(), 0);
  const auto w = static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    out.horizontal_runs +=
        mark_runs(bits, static_cast<std::size_t>(y) * w, 1, width, min_run, in_run);
  }
  for (int x = 0; x < width; ++x) {
    out.vertical_runs += mark_runs(bits, static_cast<std::size_t>(x), w, height, min_run, in_run);
  }
  std::size_t pixels = 0;
  std::size_t covered = 0;
  for (std::size_t i = 0; i < bits.size(); ++i) pixels += bits[i] != 0, covered += in_run[i];
  out.share = pixels ? static_cast<double>(covered) / static_cast<double>(pixels) : 0;
  return out;
}

std::optional<Dash_size> dash_size(const std::vector<Blob_shape>& blobs, std::size_t total) {
  if (blobs.size() < 8) return std::nullopt;
  std::vector<std::int64_t> sizes;
  sizes.reserve(blobs.size());
  for (const Blob_shape& b : blobs) sizes.push_back(b.pixels);
  std::sort(sizes.begin(), sizes.end());
  if (static_cast<double>(sizes.back()) > 0.3 * static_cast<double>(total)) return std::nullopt;
  // Dashes are alike; the pieces of a JPEG stroke falling apart are not.
  if (quartile(sizes, 0.75) > 2 * quartile(sizes, 0.25)) return std::nullopt;
  std::vector<const Blob_shape*> by_x;
  by_x.reserve(blobs.size());
  for (const Blob_shape& b : blobs) by_x.push_back(&b);
  std::stable_sort(by_x.begin(), by_x.end(),
                   [](const Blob_shape* a, const Blob_shape* b) { return a->box.x0 < b->box.x0; });
  const auto n = static_cast<std::ptrdiff_t>(by_x.size());
  std::vector<double> gaps;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const Pixel_box& a = by_x[i]->box;
    double best = std::numeric_limits<double>::infinity();
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, i - 8); k < std::min(n, i + 9); ++k) {
      if (k == i) continue;
      const Pixel_box& o = by_x[k]->box;
      const int dx = std::max({0, o.x0 - a.x1 - 1, a.x0 - o.x1 - 1});
      const int dy = std::max({0, o.y0 - a.y1 - 1, a.y0 - o.y1 - 1});
      best = std::min(best, static_cast<double>(std::max(dx, dy)));
    }
    gaps.push_back(best);
  }
  const double gap = upper_median(gaps);
  return Dash_size{std::max(1, static_cast<int>(std::ceil((gap + 2) / 1.5))), gap,
                   static_cast<int>(blobs.size())};
}

}  // namespace plotsift::settings
