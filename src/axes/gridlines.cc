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

// The width of the frame's pen: its widest spine stroke; one pixel without a spine.
int spine_width(const Plot_frame& f) {
  int widest = 1;
  for (const Spine* s : {&f.bottom, &f.left, &f.top, &f.right}) {
    if (s->found && !s->fill_edge) widest = std::max(widest, s->last - s->first + 1);
  }
  return widest;
}

// Lines across the plot at each position i (a column when vertical), from first to last.
std::vector<double> lines(const Ink_map& ink, const Plot_frame& f, bool vertical, int background) {
  const int pen = spine_width(f);
  const auto widest = static_cast<std::size_t>(analysis::max_grid_width(pen));
  const int first = (vertical ? f.box.x0 : f.box.y0) + analysis::frame_margin(pen);
  const int last = (vertical ? f.box.x1 : f.box.y1) - analysis::frame_margin(pen);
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
    if (end - k <= widest) {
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
  const int margin = analysis::frame_margin(spine_width(frame));
  if (frame.box.x1 - frame.box.x0 < 2 * margin || frame.box.y1 - frame.box.y0 < 2 * margin) {
    return grid;
  }
  const int background = plot_background(ink, frame);
  grid.vertical = lines(ink, frame, true, background);
  grid.horizontal = lines(ink, frame, false, background);
  return grid;
}

}  // namespace plotsift::axes
