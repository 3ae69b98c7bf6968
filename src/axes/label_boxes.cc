#include "axes/label_boxes.h"

#include <algorithm>
#include <numeric>

#include "analysis/layout_rules.h"
#include "axes/tick_marks.h"
#include "kernel/union_find.h"

namespace plotsift::axes {

namespace {

// Tick labels stand on the page, outside the plot area: a glyph's ink is its contrast with the
// page, not with the plot's fill (grey text beside ggplot2's grey panel, light text on a
// dark page).
bool text_ink(const Ink_map& ink, int x, int y) {
  return ink.contrast(x, y, ink.page()) >= analysis::k_text_darkness;
}

std::vector<Pixel_box> glyphs(const Ink_map& ink) {
  const int w = ink.width();
  const int h = ink.height();
  std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  std::vector<Pixel_box> found;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (seen[start] || !text_ink(ink, start % w, start / w)) continue;
    Pixel_box box{start % w, start / w, start % w, start / w};
    seen[start] = 1;
    stack.push_back(start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % w;
      const int y = at / w;
      box = Pixel_box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                      std::max(box.y1, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (!ink.inside(nx, ny)) continue;
          const int next = ny * w + nx;
          if (seen[next] || !text_ink(ink, nx, ny)) continue;
          seen[next] = 1;
          stack.push_back(next);
        }
      }
    }
    // The frame with its ticks, and anything joined to it, spans much of the image.
    if (box.width() < w / analysis::k_glyph_share_divisor &&
        box.height() < h / analysis::k_glyph_share_divisor)
      found.push_back(box);
  }
  return found;
}

bool inside_plot(const Pixel_box& b, const Plot_frame& f) {
  const int cx = (b.x0 + b.x1) / 2;
  const int cy = (b.y0 + b.y1) / 2;
  return f.box.x0 <= f.box.x1 && cx > f.box.x0 && cx < f.box.x1 && cy > f.box.y0 && cy < f.box.y1;
}

std::vector<Pixel_box> text_lines(std::vector<Pixel_box> parts) {
  std::sort(parts.begin(), parts.end(),
            [](const Pixel_box& a, const Pixel_box& b) { return a.x0 < b.x0; });
  std::vector<int> parent(parts.size());
  std::iota(parent.begin(), parent.end(), 0);
  int tallest = 0;
  for (const Pixel_box& p : parts) tallest = std::max(tallest, p.height());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const Pixel_box& a = parts[i];
      const Pixel_box& b = parts[j];
      const double reach = analysis::k_glyph_gap * std::max(a.height(), b.height());
      if (b.x0 - a.x1 - 1 > analysis::k_glyph_gap * tallest) break;
      const bool overlap = a.y0 <= b.y1 && b.y0 <= a.y1;
      if (overlap && b.x0 - a.x1 - 1 <= reach) {
        parent[kernel::root_of(parent, static_cast<int>(j))] =
            kernel::root_of(parent, static_cast<int>(i));
      }
    }
  }
  std::vector<Pixel_box> merged(parts.size());
  std::vector<char> used(parts.size(), 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto r = static_cast<std::size_t>(kernel::root_of(parent, static_cast<int>(i)));
    Pixel_box& m = merged[r];
    const Pixel_box& p = parts[i];
    m = used[r] ? Pixel_box{std::min(m.x0, p.x0), std::min(m.y0, p.y0), std::max(m.x1, p.x1),
                            std::max(m.y1, p.y1)}
                : p;
    used[r] = 1;
  }
  std::vector<Pixel_box> lines;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (used[i]) lines.push_back(merged[i]);
  }
  return lines;
}

// Distance outward from the spine, and the overlap test with the nearest label's band:
// labels of one axis share a row (x axes) or a right/left-aligned column (y axes).
struct Side_geometry {
  Side side;
  const Plot_frame& f;

  bool beside(const Pixel_box& b) const {
    switch (side) {
      case Side::bottom:
        return b.y0 > f.box.y1 && b.x1 >= f.box.x0 - b.width() && b.x0 <= f.box.x1 + b.width();
      case Side::top:
        return b.y1 < f.box.y0 && b.x1 >= f.box.x0 - b.width() && b.x0 <= f.box.x1 + b.width();
      case Side::left: return b.x1 < f.box.x0 && b.y0 <= f.box.y1 && b.y1 >= f.box.y0;
      case Side::right: return b.x0 > f.box.x1 && b.y0 <= f.box.y1 && b.y1 >= f.box.y0;
    }
    return false;
  }
  int distance(const Pixel_box& b) const {
    switch (side) {
      case Side::bottom: return b.y0 - f.box.y1;
      case Side::top: return f.box.y0 - b.y1;
      case Side::left: return f.box.x0 - b.x1;
      case Side::right: return b.x0 - f.box.x1;
    }
    return 0;
  }
  bool same_band(const Pixel_box& b, const Pixel_box& nearest) const {
    const bool horizontal = side == Side::bottom || side == Side::top;
    return horizontal ? b.y0 <= nearest.y1 && nearest.y0 <= b.y1
                      : b.x0 <= nearest.x1 && nearest.x0 <= b.x1;
  }
  bool before(const Pixel_box& a, const Pixel_box& b) const {
    const bool horizontal = side == Side::bottom || side == Side::top;
    return horizontal ? a.x0 < b.x0 : a.y0 < b.y0;
  }
  // A tick mark that does not touch the spine (a filled plot area's edge) is no text.
  bool tick_like(const Pixel_box& b) const {
    const bool horizontal = side == Side::bottom || side == Side::top;
    return distance(b) <= analysis::k_tick_blob &&
           (horizontal ? b.width() : b.height()) <= analysis::k_tick_blob;
  }
  bool candidate(const Pixel_box& b) const { return beside(b) && !tick_like(b); }
};

std::vector<Pixel_box> nearest_band(const std::vector<Pixel_box>& lines, const Side_geometry& g) {
  const Pixel_box* nearest = nullptr;
  for (const Pixel_box& b : lines) {
    if (g.candidate(b) && (!nearest || g.distance(b) < g.distance(*nearest))) nearest = &b;
  }
  std::vector<Pixel_box> band;
  if (!nearest) return band;
  for (const Pixel_box& b : lines) {
    if (g.candidate(b) && g.same_band(b, *nearest)) band.push_back(b);
  }
  std::sort(band.begin(), band.end(),
            [&g](const Pixel_box& a, const Pixel_box& b) { return g.before(a, b); });
  return band;
}

}  // namespace

Label_boxes find_label_boxes(const Ink_map& ink, const Plot_frame& frame) {
  Label_boxes found;
  if (frame.box.x0 > frame.box.x1) return found;
  std::vector<Pixel_box> outside;
  for (const Pixel_box& b : glyphs(ink)) {
    if (!inside_plot(b, frame)) outside.push_back(b);
  }
  found.lines = text_lines(std::move(outside));
  for (const Side side : {Side::bottom, Side::left, Side::top, Side::right}) {
    found.sides[static_cast<std::size_t>(side)] =
        nearest_band(found.lines, Side_geometry{side, frame});
  }
  return found;
}

}  // namespace plotsift::axes
