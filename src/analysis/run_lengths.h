// Runs of marked cells along the rows or the columns of a grid.
// In:   cells in row-major order, width x height; along_columns picks the columns; marked
//       tells which cell values count.
// Out:  for each marked cell, the length of the run of marked cells it lies in; 0 elsewhere.
// Cost: one pass over the cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plotsift::analysis {

template <class Marked>
std::vector<int> run_lengths(const std::vector<std::uint8_t>& cells, int width, int height,
                             bool along_columns, Marked marked) {
  std::vector<int> lengths(cells.size(), 0);
  const int lines = along_columns ? width : height;
  const int length = along_columns ? height : width;
  const auto index = [&](int line, int i) {
    return along_columns ? static_cast<std::size_t>(i) * width + line
                         : static_cast<std::size_t>(line) * width + i;
  };
  for (int line = 0; line < lines; ++line) {
    int i = 0;
    while (i < length) {
      if (!marked(cells[index(line, i)])) {
        ++i;
        continue;
      }
      int j = i;
      while (j < length && marked(cells[index(line, j)])) ++j;
      for (int k = i; k < j; ++k) lengths[index(line, k)] = j - i;
      i = j;
    }
  }
  return lengths;
}

}  // namespace plotsift::analysis
