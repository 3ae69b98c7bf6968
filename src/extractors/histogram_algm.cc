/*
 * Reduces each filled compartment to its top pixel, splits the tops where their height jumps, and
 * turns each stretch between jumps into one bar point.
 */
#include "extractors/histogram_algm.h"

#include "extractors/height_jumps.h"
#include "grouping/vertical_compartments.h"
#include "kernel/numeric.h"

namespace plotsift {

Histogram_algm::Histogram_algm(const Coordinates& x, const Coordinates& y, double size) {
  const Vertical_compartments compartments(x, y, size);
  const int32_t m = compartments.filled_count();
  if (m == 0) return;
  Coordinates top_x(static_cast<std::size_t>(m));
  Coordinates top_y(top_x.size());
  for (int32_t j = 0; j < m; ++j) {
    const Compartment c = compartments.filled(j);
    // The first pixel of smallest y is the top: a later pixel must be strictly higher.
    const int32_t t = min_index(c.y, c.count);
    top_x[j] = c.x[t];
    top_y[j] = c.y[t];
  }
  int32_t first = 0;
  // Ends are exclusive and rise strictly up to m, so no stretch is empty: top heights 10, 10, 50
  // give ends 2 and 3, hence bars [0, 2) and [2, 3).
  for (const int32_t end : stretch_ends(top_y)) {
    close_bar(top_x, top_y, first, end);
    first = end;
  }
}

void Histogram_algm::close_bar(const Coordinates& top_x, const Coordinates& top_y, int32_t first,
                               int32_t end) {
  const int32_t count = end - first;
  const double lo = first_min(top_x.data() + first, count);
  const double hi = first_max(top_x.data() + first, count);
  // Tops at x 1, 2 and 6 give 3.5, where their mean would be 3.
  x_hist.push_back((lo + hi) * 0.5);
  y_hist.push_back(average_of_numbers(top_y.data() + first, count));
}

}  // namespace plotsift
