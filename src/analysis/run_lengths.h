// Runs of marked cells along the rows or the columns of a grid.
// In:   cells in row-major order, width x height; along_columns picks the columns; marked
//       tells which cell values count.
// Out:  for each marked cell, the length of the run of marked cells it lies in; 0 elsewhere.
// Cost: one pass over the cells for rows, two for columns, each in row-major order (a walk
//       down the columns would miss the cache at every cell of a wide image).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plotsift::analysis {

template <class Marked>
std::vector<int> run_lengths(const std::vector<std::uint8_t>& cells, int width, int height,
                             bool along_columns, Marked marked) {
  std::vector<int> lengths(cells.size(), 0);
  const auto w = static_cast<std::size_t>(width);
  if (!along_columns) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
      const std::uint8_t* in = cells.data() + row * w;
      int* out = lengths.data() + row * w;
      std::size_t i = 0;
      while (i < w) {
        if (!marked(in[i])) {
          ++i;
          continue;
        }
        std::size_t j = i;
        while (j < w && marked(in[j])) ++j;
        for (std::size_t k = i; k < j; ++k) out[k] = static_cast<int>(j - i);
        i = j;
      }
    }
    return lengths;
  }
  // Down the rows, each cell counts the marked cells of its run so far, so the last cell of
  // a run holds its length; up the rows, each cell takes the length from the cell below.
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    const std::uint8_t* in = cells.data() + row * w;
    int* out = lengths.data() + row * w;
    const int* above = row > 0 ? out - w : nullptr;
    for (std::size_t x = 0; x < w; ++x) out[x] = marked(in[x]) ? (above ? above[x] : 0) + 1 : 0;
  }
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 1;) {
    const int* below = lengths.data() + row * w;
    int* out = lengths.data() + (row - 1) * w;
    for (std::size_t x = 0; x < w; ++x) {
      if (out[x] > 0 && below[x] > 0) out[x] = below[x];
    }
  }
  return lengths;
}

}  // namespace plotsift::analysis
