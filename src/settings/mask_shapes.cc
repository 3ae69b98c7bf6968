#include "settings/mask_shapes.h"

#include <algorithm>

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

namespace {

// Counts over columns low..low + size - 1: add to a range, read one column. log n each.
class Column_counts {
 public:
  Column_counts(int low, int size) : low(low), tree(static_cast<std::size_t>(size) + 2, 0) {}
  void add(int from, int to, int amount) {
    add_from(from, amount);
    add_from(to + 1, -amount);
  }
  int at(int column) const {
    int sum = 0;
    for (auto i = static_cast<std::size_t>(column - low) + 1; i > 0; i -= i & (~i + 1)) {
      sum += tree[i];
    }
    return sum;
  }

 private:
  void add_from(int column, int amount) {
    for (auto i = static_cast<std::size_t>(column - low) + 1; i < tree.size(); i += i & (~i + 1)) {
      tree[i] += amount;
    }
  }
  int low;
  std::vector<int> tree;
};

}  // namespace

// A sweep down the rows: each box adds its columns while the sweep is within its rows,
// and a pixel is inside a box when its column's count is above zero.
Pixel_list pixels_outside(const Pixel_list& pixels, const std::vector<Pixel_box>& boxes) {
  const std::size_t n = pixels.size();
  if (n == 0 || boxes.empty()) return pixels;
  const auto [left, right] = std::minmax_element(pixels.xs.begin(), pixels.xs.end());
  const auto [top, bottom] = std::minmax_element(pixels.ys.begin(), pixels.ys.end());
  const int x0 = static_cast<int>(*left);
  const int x1 = static_cast<int>(*right);
  const int y0 = static_cast<int>(*top);
  const int y1 = static_cast<int>(*bottom);
  const auto rows = static_cast<std::size_t>(y1 - y0) + 1;
  // Pixels and box edges by row, in counting order.
  std::vector<std::size_t> row_start(rows + 1, 0);
  for (const double y : pixels.ys) ++row_start[static_cast<std::size_t>(y - y0) + 1];
  for (std::size_t r = 1; r <= rows; ++r) row_start[r] += row_start[r - 1];
  std::vector<std::size_t> by_row(n);
  std::vector<std::size_t> fill(row_start.begin(), row_start.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    by_row[fill[static_cast<std::size_t>(pixels.ys[i] - y0)]++] = i;
  struct Edge {
    int row;
    int from;
    int to;
    int amount;
  };
  std::vector<Edge> edges;
  for (const Pixel_box& b : boxes) {
    const Pixel_box c{std::max(b.x0, x0), std::max(b.y0, y0), std::min(b.x1, x1),
                      std::min(b.y1, y1)};
    if (c.empty()) continue;
    edges.push_back({c.y0, c.x0, c.x1, 1});
    edges.push_back({c.y1 + 1, c.x0, c.x1, -1});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.row < b.row; });
  Column_counts counts(x0, x1 - x0 + 1);
  std::vector<char> inside(n, 0);
  std::size_t next = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const int row = y0 + static_cast<int>(r);
    for (; next < edges.size() && edges[next].row <= row; ++next) {
      counts.add(edges[next].from, edges[next].to, edges[next].amount);
    }
    for (std::size_t k = row_start[r]; k < row_start[r + 1]; ++k) {
      inside[by_row[k]] = counts.at(static_cast<int>(pixels.xs[by_row[k]])) > 0;
    }
  }
  Pixel_list kept;
  for (std::size_t i = 0; i < n; ++i) {
    if (inside[i]) continue;
    kept.xs.push_back(pixels.xs[i]);
    kept.ys.push_back(pixels.ys[i]);
  }
  return kept;
}

}  // namespace plotsift::settings
