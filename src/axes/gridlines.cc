#include "axes/gridlines.h"

#include <algorithm>
#include <array>

#include "analysis/layout_rules.h"

namespace plotsift::axes {

namespace {

int plot_background(const Ink_map& ink, const Plot_frame& f) {
  std::array<std::size_t, 256> counts{};
  for (int y = f.box.y0 + 1; y < f.box.y1; ++y) {
    for (int x = f.box.x0 + 1; x < f.box.x1; ++x) {
      const int grey = ink.grey(x, y);
      if (grey >= 0) ++counts[static_cast<std::size_t>(grey)];
    }
  }
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Lines across the plot at each position i (a column when vertical), from first to last.
std::vector<double> lines(const Ink_map& ink, const Plot_frame& f, bool vertical, int background) {
  const int first = (vertical ? f.box.x0 : f.box.y0) + analysis::k_frame_margin;
  const int last = (vertical ? f.box.x1 : f.box.y1) - analysis::k_frame_margin;
  const int from = (vertical ? f.box.y0 : f.box.x0) + 1;
  const int to = (vertical ? f.box.y1 : f.box.x1) - 1;
  const auto contrast = [&](int i, int j) {
    return vertical ? ink.contrast(i, j, background) : ink.contrast(j, i, background);
  };
  std::vector<double> weight(static_cast<std::size_t>(std::max(0, last - first + 1)), 0);
  std::vector<char> is_line(weight.size(), 0);
  for (int i = first; i <= last; ++i) {
    int covered = 0;
    double sum = 0;
    for (int j = from; j <= to; ++j) {
      const int c = contrast(i, j);
      if (c >= analysis::k_grid_contrast) ++covered;
      sum += c;
    }
    weight[static_cast<std::size_t>(i - first)] = sum;
    is_line[static_cast<std::size_t>(i - first)] =
        covered >= analysis::k_grid_cover * (to - from + 1);
  }
  std::vector<double> centres;
  for (std::size_t k = 0; k < is_line.size();) {
    if (!is_line[k]) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < is_line.size() && is_line[end]) ++end;
    if (end - k <= static_cast<std::size_t>(analysis::k_max_grid_width)) {
      // The anti-aliased neighbours count too, as for tick marks.
      const std::size_t lo = k > 0 ? k - 1 : k;
      const std::size_t hi = std::min(end, weight.size() - 1);
      double sum = 0;
      double total = 0;
      for (std::size_t m = lo; m <= hi; ++m) {
        sum += weight[m] * static_cast<double>(first + static_cast<int>(m));
        total += weight[m];
      }
      if (total > 0) centres.push_back(sum / total);
    }
    k = end;
  }
  return centres;
}

}  // namespace

Gridlines find_gridlines(const Ink_map& ink, const Plot_frame& frame) {
  Gridlines grid;
  if (frame.box.x1 - frame.box.x0 < 2 * analysis::k_frame_margin ||
      frame.box.y1 - frame.box.y0 < 2 * analysis::k_frame_margin) {
    return grid;
  }
  const int background = plot_background(ink, frame);
  grid.vertical = lines(ink, frame, true, background);
  grid.horizontal = lines(ink, frame, false, background);
  return grid;
}

}  // namespace plotsift::axes
