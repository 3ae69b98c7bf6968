#include "analysis/blob_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/run_lengths.h"

namespace plotsift::analysis {
namespace {

// A flood fill from each unlabelled set pixel in scan order: the pieces by definition.
Blob_list flood_filled(const std::vector<std::uint8_t>& mask, int width, int height) {
  Blob_list list;
  list.labels.assign(mask.size(), -1);
  for (int start = 0; start < width * height; ++start) {
    if (!mask[start] || list.labels[start] >= 0) continue;
    Blob blob;
    blob.box = {width, height, -1, -1};
    const auto label = static_cast<std::int32_t>(list.blobs.size());
    std::vector<int> stack{start};
    list.labels[start] = label;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % width, y = at / width;
      blob.box = {std::min(blob.box.x0, x), std::min(blob.box.y0, y), std::max(blob.box.x1, x),
                  std::max(blob.box.y1, y)};
      ++blob.pixels;
      blob.sum_x += x;
      blob.sum_y += y;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const int next = ny * width + nx;
          if (mask[next] && list.labels[next] < 0) list.labels[next] = label, stack.push_back(next);
        }
    }
    list.blobs.push_back(blob);
  }
  return list;
}

// Column runs by definition: walk up and down from each cell.
std::vector<int> column_runs(const std::vector<std::uint8_t>& cells, int width, int height) {
  std::vector<int> out(cells.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!cells[y * width + x]) continue;
      int top = y, bottom = y;
      while (top > 0 && cells[(top - 1) * width + x]) --top;
      while (bottom + 1 < height && cells[(bottom + 1) * width + x]) ++bottom;
      out[y * width + x] = bottom - top + 1;
    }
  return out;
}

struct Shape {
  const char* name;
  int width, height;
  double density;
};

// Densities around the percolation threshold give long, branching pieces that join late
// (a U whose arms meet only at the bottom), the case a run labelling gets wrong if it
// numbers a piece by its root rather than by its first run.
constexpr Shape k_shapes[] = {
    {"empty", 0, 0, 0.5},    {"one row", 40, 1, 0.5},     {"one column", 1, 40, 0.5},
    {"sparse", 60, 50, 0.1}, {"branching", 60, 50, 0.45}, {"dense", 60, 50, 0.6},
    {"filled", 30, 20, 1.0}, {"wide", 300, 7, 0.5},
};

std::vector<std::uint8_t> random_mask(std::mt19937& rng, const Shape& s) {
  std::bernoulli_distribution set(s.density);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(s.width) * s.height);
  for (auto& bit : mask) bit = set(rng) ? 1 : 0;
  return mask;
}

TEST(BlobList, PiecesAreThoseOfAFloodFill) {
  for (const Shape& s : k_shapes) {
    for (const unsigned seed : {1u, 7u, 2024u}) {
      SCOPED_TRACE(std::string(s.name) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      const std::vector<std::uint8_t> mask = random_mask(rng, s);
      const Blob_list fast = find_blobs(mask, s.width, s.height);
      const Blob_list plain = flood_filled(mask, s.width, s.height);
      ASSERT_EQ(fast.labels, plain.labels);
      ASSERT_EQ(fast.blobs.size(), plain.blobs.size());
      for (std::size_t k = 0; k < plain.blobs.size(); ++k) {
        const Blob& a = fast.blobs[k];
        const Blob& b = plain.blobs[k];
        EXPECT_TRUE(a.box.x0 == b.box.x0 && a.box.y0 == b.box.y0 && a.box.x1 == b.box.x1 &&
                    a.box.y1 == b.box.y1)
            << "piece " << k;
        EXPECT_EQ(a.pixels, b.pixels);
        EXPECT_EQ(a.sum_x, b.sum_x);
        EXPECT_EQ(a.sum_y, b.sum_y);
      }
    }
  }
}

// Held to a cap, a run reads min(run, cap): a column longer than the cap saturates on the
// way down and hands the cap up, not a count that wrapped.
TEST(RunLengths, ColumnRunsAreThoseWalkedUpAndDown) {
  const auto set = [](std::uint8_t cell) { return cell != 0; };
  for (const Shape& s : k_shapes) {
    SCOPED_TRACE(s.name);
    std::mt19937 rng(5);
    const std::vector<std::uint8_t> cells = random_mask(rng, s);
    const std::vector<int> walked = column_runs(cells, s.width, s.height);
    EXPECT_EQ(run_lengths(cells, s.width, s.height, true, set), walked);
    for (const std::uint8_t cap : {std::uint8_t{1}, std::uint8_t{3}}) {
      std::vector<std::uint8_t> capped(walked.size());
      for (std::size_t i = 0; i < walked.size(); ++i)
        capped[i] = static_cast<std::uint8_t>(std::min<int>(walked[i], cap));
      EXPECT_EQ(run_lengths<std::uint8_t>(cells, s.width, s.height, true, set, cap), capped)
          << "cap " << int{cap};
    }
  }
}

TEST(RunLengths, ColumnRunsPastAByteSaturate) {
  const std::vector<std::uint8_t> tall(300, 1);
  const auto set = [](std::uint8_t cell) { return cell != 0; };
  EXPECT_EQ(run_lengths<std::uint8_t>(tall, 1, 300, true, set, 255),
            std::vector<std::uint8_t>(300, 255));
  EXPECT_EQ(run_lengths<std::uint8_t>(tall, 300, 1, false, set, 255),
            std::vector<std::uint8_t>(300, 255));
}

}  // namespace
}  // namespace plotsift::analysis
