#include "axes/tick_marks.h"

#include <algorithm>

#include "analysis/layout_rules.h"

namespace plotsift::axes {

namespace {

// Pixels across the spine at distance d (1 = first pixel off the stroke) from it, in the
// given direction; the spine runs along i.
struct Across {
  const Ink_map& ink;
  const Spine& spine;
  bool horizontal;  // the spine is a row band (bottom, top)
  int step;         // +1 down or right, -1 up or left
  bool fill_edge;   // the spine is the edge of a filled plot area

  int darkness(int i, int d) const {
    const int v = step > 0 ? spine.last + d : spine.first - d;
    const int x = horizontal ? i : v;
    const int y = horizontal ? v : i;
    if (!ink.inside(x, y)) return 0;
    // A stroke stands out from the background: darker on a light one, lighter on a dark one.
    return ink.background() >= 128 ? ink.darkness(x, y) : ink.contrast(x, y, ink.background());
  }
  // A pixel of a stroke: dark enough itself, or the darkest across the stroke of a blurred
  // one. Blur (a scan, a photo) spreads a one-pixel tick over two pixels either side and
  // keeps its ink: a black stroke's 255, which a light gridline's 80 and its JPEG fringe
  // do not reach by half; the darkest pixel, about half of it, stands for the centre.
  bool stroke_at(int i, int d) const {
    const int here = darkness(i, d);
    if (here >= analysis::k_stroke_darkness) return true;
    if (2 * here < analysis::k_stroke_darkness) return false;
    int ink = here;
    for (const int k : {-2, -1, 1, 2}) {
      const int other = darkness(i + k, d);
      if (other > here) return false;
      ink += other;
    }
    return 2 * ink >= 3 * analysis::k_stroke_darkness;
  }
  // The anti-aliased edge of a filled plot area may leave one faint pixel before a tick.
  int stroke_length(int i, int max_length) const {
    const int start = !stroke_at(i, 1) && fill_edge ? 2 : 1;
    int d = start;
    while (d <= max_length + 1 && stroke_at(i, d)) ++d;
    return d == start ? 0 : d - 1;
  }
};

Tick_mark measure(const Across& across, int first, int last, int length, bool outward) {
  // The centre weighs the rows right next to the spine, where every tick has ink.
  const int depth = std::max(1, std::min(length, 3));
  double sum = 0;
  double weight = 0;
  for (int i = first - 1; i <= last + 1; ++i) {
    for (int d = 1; d <= depth; ++d) {
      const double w = across.darkness(i, d);
      sum += w * i;
      weight += w;
    }
  }
  return Tick_mark{sum / weight, length, last - first + 1, outward};
}

void scan(const Across& across, int max_length, bool outward, std::vector<Tick_mark>& out) {
  const int begin = across.spine.start;
  const int end = across.spine.end;
  int first = -1;
  int longest = 0;
  for (int i = begin; i <= end + 1; ++i) {
    const int length = i <= end ? across.stroke_length(i, max_length) : 0;
    const bool tick = length >= analysis::k_min_tick_length && length <= max_length;
    if (tick) {
      if (first < 0) first = i;
      longest = std::max(longest, length);
      continue;
    }
    if (first >= 0 &&
        i - first <= analysis::max_tick_width(across.spine.last - across.spine.first + 1)) {
      out.push_back(measure(across, first, i - 1, longest, outward));
    }
    first = -1;
    longest = 0;
  }
}

}  // namespace

std::vector<Tick_mark> find_tick_marks(const Ink_map& ink, const Spine& spine, Side side,
                                       int max_length) {
  std::vector<Tick_mark> ticks;
  if (!spine.found) return ticks;
  const bool horizontal = side == Side::bottom || side == Side::top;
  const int outward_step = (side == Side::bottom || side == Side::right) ? 1 : -1;
  scan(Across{ink, spine, horizontal, outward_step, spine.fill_edge}, max_length, true, ticks);
  scan(Across{ink, spine, horizontal, -outward_step, spine.fill_edge}, max_length, false, ticks);
  std::sort(ticks.begin(), ticks.end(),
            [](const Tick_mark& a, const Tick_mark& b) { return a.position < b.position; });
  return ticks;
}

}  // namespace plotsift::axes
