// The pixels that boxes leave out, a row at a time: one exclusion rule for every scan.
//
// In:   whole-pixel boxes (corners included; raster/pixel_box.h), any number, in any
//       order, overlapping or not. Empty boxes leave out nothing.
// Out:  for a row y, the columns left out as spans [x0, x1], sorted, disjoint and with
//       touching spans joined, so a scan walks them once from left to right.
// Cost: the spans of a row change only at a box's first row and at the row after its
//       last, so they are worked out again at most 2n + 1 times for n boxes, O(n log n)
//       each: O(n^2 log n) for a whole image (2 * 10^7 steps for 1000 boxes), O(1) for
//       each row besides. Memory O(n).
#pragma once

#include <vector>

#include "raster/pixel_box.h"

namespace plotsift::raster {

struct Span {
  int x0 = 0;
  int x1 = -1;
};

class Excluded_spans {
 public:
  explicit Excluded_spans(const std::vector<Pixel_box>& boxes);

  bool empty() const { return boxes_.empty(); }
  // The spans of row y; valid until the next call. Rows in increasing order cost least.
  const std::vector<Span>& row(int y);

 private:
  void work_out(int y);

  std::vector<Pixel_box> boxes_;
  std::vector<Span> spans_;
  // The rows whose spans are spans_: first > last before the first call.
  int first_ = 1;
  int last_ = 0;
};

// Calls visit(first, last, kept) for the parts of columns x0..x1 in order, kept false for the
// parts inside the spans.
template <typename Visit>
void for_each_part(const std::vector<Span>& spans, int x0, int x1, Visit visit) {
  int x = x0;
  for (const Span& span : spans) {
    if (span.x1 < x) continue;
    if (span.x0 > x1) break;
    if (span.x0 > x) visit(x, span.x0 - 1, true);
    const int end = span.x1 < x1 ? span.x1 : x1;
    visit(span.x0 > x ? span.x0 : x, end, false);
    x = end + 1;
    if (x > x1) return;
  }
  if (x <= x1) visit(x, x1, true);
}

}  // namespace plotsift::raster
