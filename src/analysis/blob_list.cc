#include "analysis/blob_list.h"

#include <algorithm>
#include <cstddef>

#include "kernel/union_find.h"

namespace plotsift::analysis {

namespace {

// A run of set pixels of one row: columns x0..x1.
struct Run {
  int y;
  int x0;
  int x1;
};

// The runs of every row, in scan order; row_starts[y] is the first run of row y.
void find_runs(const std::vector<std::uint8_t>& mask, int width, int height, std::vector<Run>& runs,
               std::vector<std::size_t>& row_starts) {
  row_starts.assign(static_cast<std::size_t>(height) + 1, 0);
  for (int y = 0; y < height; ++y) {
    row_starts[y] = runs.size();
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
    int x = 0;
    while (x < width) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < width && row[x]) ++x;
      runs.push_back({y, x0, x - 1});
    }
  }
  row_starts[height] = runs.size();
}

// Joins each run with the runs of the row above that touch it, diagonals included.
void join_rows(const std::vector<Run>& runs, const std::vector<std::size_t>& row_starts, int height,
               std::vector<int>& parent) {
  for (int y = 1; y < height; ++y) {
    std::size_t above = row_starts[y - 1];
    const std::size_t above_end = row_starts[y];
    for (std::size_t r = row_starts[y]; r < row_starts[y + 1]; ++r) {
      // Runs above that end left of this one's reach touch no later run of this row either.
      while (above < above_end && runs[above].x1 < runs[r].x0 - 1) ++above;
      for (std::size_t a = above; a < above_end && runs[a].x0 <= runs[r].x1 + 1; ++a) {
        const int ra = kernel::root_of(parent, static_cast<int>(a));
        const int rr = kernel::root_of(parent, static_cast<int>(r));
        parent[std::max(ra, rr)] = std::min(ra, rr);
      }
    }
  }
}

}  // namespace

Blob_list find_blobs(const std::vector<std::uint8_t>& mask, int width, int height) {
  Blob_list list;
  list.labels.assign(mask.size(), -1);
  std::vector<Run> runs;
  std::vector<std::size_t> row_starts;
  find_runs(mask, width, height, runs, row_starts);
  std::vector<int> parent(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) parent[r] = static_cast<int>(r);
  join_rows(runs, row_starts, height, parent);
  // A piece's first run in scan order holds its first pixel, so numbering the pieces as
  // their first runs come numbers them as their first pixels come. Coordinate sums are
  // whole numbers far below 2^53, exact in any order.
  std::vector<std::int32_t> label_of(runs.size(), -1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int root = kernel::root_of(parent, static_cast<int>(r));
    if (label_of[root] < 0) {
      label_of[root] = static_cast<std::int32_t>(list.blobs.size());
      Blob blob;
      blob.box = {width, height, -1, -1};
      list.blobs.push_back(blob);
    }
    const std::int32_t label = label_of[root];
    const Run& run = runs[r];
    Blob& blob = list.blobs[label];
    blob.box = {std::min(blob.box.x0, run.x0), std::min(blob.box.y0, run.y),
                std::max(blob.box.x1, run.x1), std::max(blob.box.y1, run.y)};
    const std::int64_t length = run.x1 - run.x0 + 1;
    blob.pixels += length;
    blob.sum_x += static_cast<double>(length * (run.x0 + run.x1) / 2);
    blob.sum_y += static_cast<double>(length * run.y);
    std::fill_n(list.labels.begin() + static_cast<std::ptrdiff_t>(run.y) * width + run.x0, length,
                label);
  }
  return list;
}

}  // namespace plotsift::analysis
