#include "axes/plot_frame.h"

#include <algorithm>
#include <vector>

#include "analysis/layout_rules.h"

namespace plotsift::axes {

namespace {

struct Run {
  int start = 0;
  int end = -1;
  int length() const { return end - start + 1; }
};

// Reads one line (a row when rows is true, else a column): its strength at each pixel
// (darkness, or for fills the contrast with the page) and whether that counts.
struct Line_reader {
  const Ink_map& ink;
  bool rows;
  bool fill;
  int count() const { return rows ? ink.height() : ink.width(); }
  int along() const { return rows ? ink.width() : ink.height(); }
  int at(int line, int i) const {
    const int x = rows ? i : line;
    const int y = rows ? line : i;
    return fill ? ink.contrast(x, y, ink.page()) : ink.darkness(x, y);
  }
  bool on(int line, int i) const {
    return at(line, i) >= (fill ? analysis::k_fill_contrast : analysis::k_spine_darkness);
  }
  int max_gap() const { return fill ? analysis::k_fill_gap : 0; }
};

Run longest_run(const Line_reader& reader, int line) {
  Run best;
  int start = -1;
  int last_on = -1;
  const int n = reader.along();
  for (int i = 0; i <= n; ++i) {
    const bool on = i < n && reader.on(line, i);
    if (on) {
      if (start < 0 || i - last_on - 1 > reader.max_gap()) start = i;
      last_on = i;
      if (last_on - start + 1 > best.length()) best = Run{start, last_on};
    }
  }
  return best;
}

// Consecutive lines with long runs form one stroke; its centre weighs each line by the
// darkness along the shared extent.
std::vector<Spine> strokes(const Line_reader& reader) {
  // At least one pixel: rows of an image no pixel wide hold no stroke.
  const int min_length =
      std::max(1, static_cast<int>(analysis::k_min_spine_share * reader.along()));
  std::vector<Spine> found;
  std::vector<double> weights;
  for (int line = 0; line < reader.count(); ++line) {
    const Run run = longest_run(reader, line);
    if (run.length() < min_length) continue;
    double weight = 0;
    for (int i = run.start; i <= run.end; ++i) weight += reader.at(line, i);
    weight = std::max(weight, 1.0);
    const bool joins = !found.empty() && found.back().last == line - 1 &&
                       run.start <= found.back().end && run.end >= found.back().start;
    if (joins) {
      Spine& s = found.back();
      s.centre = (s.centre * weights.back() + line * weight) / (weights.back() + weight);
      weights.back() += weight;
      s.last = line;
      s.start = std::min(s.start, run.start);
      s.end = std::max(s.end, run.end);
    } else {
      found.push_back(Spine{true, static_cast<double>(line), line, line, run.start, run.end});
      weights.push_back(weight);
    }
  }
  return found;
}

// The outermost strokes among those about as long as the longest.
void outermost(const std::vector<Spine>& found, int size, Spine& low, Spine& high) {
  int longest = 0;
  for (const Spine& s : found) longest = std::max(longest, s.end - s.start + 1);
  std::vector<Spine> long_ones;
  for (const Spine& s : found) {
    if (s.end - s.start + 1 >= analysis::k_spine_length_ratio * longest) long_ones.push_back(s);
  }
  if (long_ones.empty()) return;
  low = long_ones.front();
  // A second spine stands well apart from the first; nearer strokes belong to it.
  if (long_ones.back().centre - low.centre > analysis::k_spine_apart * size)
    high = long_ones.back();
}

// The first and last lines of a filled plot area stand for its spines; white gridlines
// across the fill split it into bands.
void fill_edges(const Ink_map& ink, bool rows, Spine& low, Spine& high) {
  Spine first;
  Spine last;
  outermost(strokes(Line_reader{ink, rows, true}), 0, first, last);
  if (!first.found) return;
  if (!last.found) last = first;
  low = first;
  low.last = low.first;
  low.centre = low.first;
  high = last;
  high.first = high.last;
  high.centre = high.last;
  low.fill_edge = high.fill_edge = true;
  low.start = high.start = std::min(first.start, last.start);
  low.end = high.end = std::max(first.end, last.end);
}

// The extent across a lone spine's side: from the spine to the farthest long light line (a
// gridline) on the plot's side of it, or the spine alone.
void reach_lines(const Ink_map& ink, bool rows, const Spine& spine, int& low, int& high) {
  Spine first;
  Spine last;
  fill_edges(ink, rows, first, last);
  const int size = rows ? ink.height() : ink.width();
  low = high = spine.first;
  if (!first.found) return;
  if (spine.first - first.first > analysis::k_spine_apart * size) low = first.first;
  if (last.last - spine.last > analysis::k_spine_apart * size) high = last.last;
}

}  // namespace

Plot_frame find_plot_frame(const Ink_map& ink) {
  Plot_frame frame;
  outermost(strokes(Line_reader{ink, true, false}), ink.height(), frame.top, frame.bottom);
  outermost(strokes(Line_reader{ink, false, false}), ink.width(), frame.left, frame.right);
  if (!frame.top.found && !frame.bottom.found) fill_edges(ink, true, frame.top, frame.bottom);
  if (!frame.left.found && !frame.right.found) fill_edges(ink, false, frame.left, frame.right);
  // A lone horizontal stroke is the x axis at the bottom; a lone vertical one the y axis.
  if (frame.top.found && !frame.bottom.found) std::swap(frame.top, frame.bottom);
  if (frame.right.found && !frame.left.found) std::swap(frame.left, frame.right);
  const Spine& horizontal = frame.bottom.found ? frame.bottom : frame.top;
  const Spine& vertical = frame.left.found ? frame.left : frame.right;
  if (!horizontal.found && !vertical.found) return frame;
  frame.box.x0 = frame.left.found ? static_cast<int>(frame.left.centre + 0.5) : horizontal.start;
  frame.box.x1 = frame.right.found ? static_cast<int>(frame.right.centre + 0.5) : horizontal.end;
  frame.box.y0 = frame.top.found ? static_cast<int>(frame.top.centre + 0.5) : vertical.start;
  frame.box.y1 = frame.bottom.found ? static_cast<int>(frame.bottom.centre + 0.5) : vertical.end;
  // With spines one way only (an x axis line and light gridlines, say), the plot area
  // reaches as far as the long light lines beside the spine; without any it is that line,
  // and labels beside it are still found.
  if (!horizontal.found) reach_lines(ink, false, vertical, frame.box.x0, frame.box.x1);
  if (!vertical.found) reach_lines(ink, true, horizontal, frame.box.y0, frame.box.y1);
  // Spines that do not enclose a box (an x axis above the whole y axis) give no plot area:
  // no labels are read beside it, rather than read beside the wrong side.
  if (frame.box.empty()) frame.box = raster::Pixel_box{};
  return frame;
}

}  // namespace plotsift::axes
