#include "raster/excluded_spans.h"

#include <algorithm>
#include <limits>

namespace plotsift::raster {

Excluded_spans::Excluded_spans(const std::vector<Pixel_box>& boxes) {
  for (const Pixel_box& box : boxes) {
    if (!box.empty()) boxes_.push_back(box);
  }
}

const std::vector<Span>& Excluded_spans::row(int y) {
  if (y < first_ || y > last_) work_out(y);
  return spans_;
}

void Excluded_spans::work_out(int y) {
  spans_.clear();
  first_ = std::numeric_limits<int>::min();
  last_ = std::numeric_limits<int>::max();
  for (const Pixel_box& box : boxes_) {
    if (box.y1 < y) {
      first_ = std::max(first_, box.y1 + 1);
    } else if (box.y0 > y) {
      last_ = std::min(last_, box.y0 - 1);
    } else {
      first_ = std::max(first_, box.y0);
      last_ = std::min(last_, box.y1);
      spans_.push_back(Span{box.x0, box.x1});
    }
  }
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
  std::vector<Span> joined;
  for (const Span& span : spans_) {
    // Spans that overlap or touch (x0 one past the last x1) become one.
    if (!joined.empty() && span.x0 <= joined.back().x1 + 1) {
      joined.back().x1 = std::max(joined.back().x1, span.x1);
    } else {
      joined.push_back(span);
    }
  }
  spans_ = std::move(joined);
}

}  // namespace plotsift::raster
