#include "axes/plot_frame.h"

#include <algorithm>
#include <vector>

namespace plotsift::axes {

namespace {

// A spine spans most of its side: a run shorter than this share of the image is no spine.
constexpr double k_min_spine_share = 0.3;
// Spines of one chart are about as long as each other; a shorter stroke is data.
constexpr double k_spine_length_ratio = 0.7;

struct Run {
  int start = 0;
  int end = -1;
  int length() const { return end - start + 1; }
};

// Reads the ink along one line (a row when rows is true, else a column).
struct Line_reader {
  const Ink_mask& ink;
  bool rows;
  int count() const { return rows ? ink.height() : ink.width(); }
  int along() const { return rows ? ink.width() : ink.height(); }
  int at(int line, int i) const { return rows ? ink.darkness(i, line) : ink.darkness(line, i); }
};

Run longest_run(const Line_reader& reader, int line) {
  Run best;
  int start = -1;
  const int n = reader.along();
  for (int i = 0; i <= n; ++i) {
    const bool dark = i < n && reader.at(line, i) >= k_stroke_darkness;
    if (dark && start < 0) start = i;
    if (!dark && start >= 0) {
      if (i - start > best.length()) best = Run{start, i - 1};
      start = -1;
    }
  }
  return best;
}

// Consecutive lines with long runs form one stroke; its centre weighs each line by the
// darkness along the shared extent.
std::vector<Spine> strokes(const Line_reader& reader) {
  const int min_length = static_cast<int>(k_min_spine_share * reader.along());
  std::vector<Spine> found;
  std::vector<double> weights;
  for (int line = 0; line < reader.count(); ++line) {
    const Run run = longest_run(reader, line);
    if (run.length() < min_length) continue;
    double weight = 0;
    for (int i = run.start; i <= run.end; ++i) weight += reader.at(line, i);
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
    if (s.end - s.start + 1 >= k_spine_length_ratio * longest) long_ones.push_back(s);
  }
  if (long_ones.empty()) return;
  low = long_ones.front();
  // A second spine stands well apart from the first; nearer strokes belong to it.
  if (long_ones.back().centre - low.centre > 0.2 * size) high = long_ones.back();
}

}  // namespace

Plot_frame find_plot_frame(const Ink_mask& ink) {
  Plot_frame frame;
  outermost(strokes(Line_reader{ink, true}), ink.height(), frame.top, frame.bottom);
  outermost(strokes(Line_reader{ink, false}), ink.width(), frame.left, frame.right);
  // A lone horizontal stroke is the x axis at the bottom; a lone vertical one the y axis.
  if (frame.top.found && !frame.bottom.found) std::swap(frame.top, frame.bottom);
  if (frame.right.found && !frame.left.found) std::swap(frame.left, frame.right);
  const Spine& horizontal = frame.bottom.found ? frame.bottom : frame.top;
  const Spine& vertical = frame.left.found ? frame.left : frame.right;
  if (!horizontal.found && !vertical.found) return frame;
  frame.x0 = frame.left.found ? static_cast<int>(frame.left.centre + 0.5) : horizontal.start;
  frame.x1 = frame.right.found ? static_cast<int>(frame.right.centre + 0.5) : horizontal.end;
  frame.y0 = frame.top.found ? static_cast<int>(frame.top.centre + 0.5) : vertical.start;
  frame.y1 = frame.bottom.found ? static_cast<int>(frame.bottom.centre + 0.5) : vertical.end;
  if (!horizontal.found) frame.x1 = frame.x0 = vertical.first;
  if (!vertical.found) frame.y1 = frame.y0 = horizontal.first;
  return frame;
}

}  // namespace plotsift::axes
