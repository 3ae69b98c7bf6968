// Runs of marked cells along the rows or the columns of a grid.
// In:   cells in row-major order, width x height; along_columns picks the columns; marked
//       tells which cell values count.
// Out:  for each marked cell, the length of the run of marked cells it lies in, or `cap` if
//       that is less (so a caller that compares lengths with small numbers holds them in
//       one byte); 0 elsewhere.
// Cost: one pass over the cells for rows, two for columns, each in row-major order (a walk
//       down the columns would miss the cache at every cell of a wide image).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace plotsift::analysis {

template <class Length = int, class Marked>
std::vector<Length> run_lengths(const std::vector<std::uint8_t>& cells, int width, int height,
                                bool along_columns, Marked marked,
                                Length cap = std::numeric_limits<Length>::max()) {
  std::vector<Length> lengths(cells.size(), 0);
  const auto w = static_cast<std::size_t>(width);
  if (!along_columns) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
      const std::uint8_t* in = cells.data() + row * w;
      Length* out = lengths.data() + row * w;
      std::size_t i = 0;
      while (i < w) {
        if (!marked(in[i])) {
          ++i;
          continue;
        }
        std::size_t j = i;
        while (j < w && marked(in[j])) ++j;
        const auto length = static_cast<Length>(std::min<std::size_t>(j - i, cap));
        std::fill(out + i, out + j, length);
        i = j;
      }
    }
    return lengths;
  }
  // Down the rows, each cell counts the marked cells of its run so far, so the last cell of
  // a run holds its length; up the rows, each cell takes the length from the cell below.
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    const std::uint8_t* in = cells.data() + row * w;
    Length* out = lengths.data() + row * w;
    const Length* above = row > 0 ? out - w : nullptr;
    for (std::size_t x = 0; x < w; ++x) {
      const Length so_far = above ? above[x] : 0;
      out[x] = marked(in[x]) ? (so_far < cap ? static_cast<Length>(so_far + 1) : cap) : 0;
    }
  }
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 1;) {
    const Length* below = lengths.data() + row * w;
    Length* out = lengths.data() + (row - 1) * w;
    for (std::size_t x = 0; x < w; ++x) {
      if (out[x] > 0 && below[x] > 0) out[x] = below[x];
    }
  }
  return lengths;
}

}  // namespace plotsift::analysis
