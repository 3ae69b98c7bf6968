#include "evidence/bar_segments.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "evidence/ink_probe.h"
#include "evidence/point_pixel.h"

namespace plotsift::evidence {

namespace {

using raster::Pixel_box;
using raster::Rgb;

// Another segment is a colour: its chroma sets it apart from black error bars, grey
// spines and white edges.
constexpr double k_segment_chroma = 40;

bool other_segment(const raster::Rgba_view& image, const Pixel_box& box, int x, int y,
                   const Ink_probe& own) {
  if (!box.contains(x, y)) return false;
  const std::uint8_t* p = image.pixel(x, y);
  return own.coverage(p) < 0.5 && raster::chroma(raster::rgb_of(p)) > k_segment_chroma;
}

// The run of the colour across a bar's row through x: its width.
int own_width(const raster::Rgba_view& image, const Pixel_box& box, int x, int y,
              const Ink_probe& own) {
  int left = x;
  while (box.contains(left - 1, y) && own.coverage(image.pixel(left - 1, y)) >= 0.5) --left;
  int right = x;
  while (box.contains(right + 1, y) && own.coverage(image.pixel(right + 1, y)) >= 0.5) ++right;
  return right - left + 1;
}

// The run of anything but background across the row through x: the bar with what is
// drawn on it.
int ink_across(const raster::Rgba_view& image, const Pixel_box& box, int x, int y,
               const Rgb& background) {
  int left = x;
  while (box.contains(left - 1, y) && !near_color(image.pixel(left - 1, y), background)) --left;
  int right = x;
  while (box.contains(right + 1, y) && !near_color(image.pixel(right + 1, y), background)) ++right;
  return right - left + 1;
}

// Another segment stands on (or under) the whole bar, not a line or a marker beside its
// middle: at its middle and a third of its width to either side.
bool touches(const raster::Rgba_view& image, const Pixel_box& box, int x, int third, int y,
             const Ink_probe& own) {
  return third >= 2 && other_segment(image, box, x - third, y, own) &&
         other_segment(image, box, x, y, own) && other_segment(image, box, x + third, y, own);
}

// The last row of the colour walking by dy from y, or -1.
int last_row(const raster::Rgba_view& image, const Pixel_box& box, int x, int y, int dy,
             const Ink_probe& own, const Rgb& background) {
  int last = -1;
  for (int gap = 0; box.contains(x, y) && gap <= 2; y += dy) {
    if (own.coverage(image.pixel(x, y)) >= 0.5) {
      last = y;
      gap = 0;
    } else if (near_color(image.pixel(x, y), background)) {
      break;
    } else {
      ++gap;
    }
  }
  return last;
}

}  // namespace

Bar_segments read_bar_segments(const raster::Rgba_view& image, const Segment_request& request) {
  const Pixel_box box = request.inner.clipped(image.width, image.height);
  const Ink_probe own(request.color, request.background);
  const std::size_t n = std::min(request.xs.size(), request.ys.size());
  Bar_segments out;
  out.tops.assign(n, std::numeric_limits<double>::quiet_NaN());
  out.bottoms.assign(n, std::numeric_limits<double>::quiet_NaN());
  for (std::size_t i = 0; i < n; ++i) {
    int middle = 0;
    int y = 0;
    if (!pixel_of(box, request.xs[i], request.ys[i], middle, y)) continue;
    // Beside the middle column too: an error bar may be drawn down a bar's middle. A
    // sixth of the ink across the row clears that stroke and stays inside the bar where a
    // neighbour of the group touches it.
    const int beside = std::max(1, ink_across(image, box, middle, y, request.background) / 6);
    int x = 0;
    int top = -1;
    int bottom = -1;
    for (const int offset : {0, -beside, beside}) {
      const int column = middle + offset;
      const int t = last_row(image, box, column, y, -1, own, request.background);
      const int b = last_row(image, box, column, y, 1, own, request.background);
      if (t >= 0 && b >= 0 && b - t > bottom - top) x = column, top = t, bottom = b;
    }
    if (top < 0) continue;
    out.tops[i] = top - 0.5;
    out.bottoms[i] = bottom + 0.5;
    const int third = own_width(image, box, x, (top + bottom) / 2, own) / 3;
    const bool below = touches(image, box, x, third, bottom + 2, own);
    const bool above = touches(image, box, x, third, top - 2, own);
    out.stacked += below || above ? 1 : 0;
  }
  return out;
}

}  // namespace plotsift::evidence
