#include "extractors/histogram_algm.h"

#include <cmath>

#include "grouping/vertical_compartments.h"
#include "kernel/numeric.h"

namespace plotsift {

namespace {

// The first pixel of smallest y is the top: a later pixel must be strictly higher.
int32_t first_smallest(const double* values, int32_t count) {
  int32_t index = 0;
  for (int32_t i = 1; i < count; ++i)
    if (values[i] < values[index]) index = i;
  return index;
}

}  // namespace

Histogram_algm::Histogram_algm(const Coordinates& x, const Coordinates& y, double size) {
  const Vertical_compartments compartments(x, y, size);
  const int32_t m = compartments.filled_count();
  if (m == 0) return;
  Coordinates top_x(static_cast<std::size_t>(m));
  Coordinates top_y(top_x.size());
  for (int32_t j = 0; j < m; ++j) {
    const Compartment c = compartments.filled(j);
    const int32_t t = first_smallest(c.y, c.count);
    top_x[j] = c.x[t];
    top_y[j] = c.y[t];
  }
  double total = 0.0;
  for (int32_t i = 0; i + 1 < m; ++i) total += std::fabs(top_y[i + 1] - top_y[i]);
  int32_t first = 0;
  for (int32_t i = 0; i + 1 < m; ++i) {
    // Divided first, then scaled: the order decides the last bit at the 0.5 boundary.
    const double relative = ((top_y[i + 1] - top_y[i]) / total) * 100.0;
    if (std::fabs(relative) > 0.5) {
      close_bar(top_x, top_y, first, i + 1);
      first = i + 1;
    }
  }
  close_bar(top_x, top_y, first, m);
}

void Histogram_algm::close_bar(const Coordinates& top_x, const Coordinates& top_y, int32_t first,
                               int32_t end) {
  const int32_t count = end - first;
  const double lo = first_min(top_x.data() + first, count);
  const double hi = first_max(top_x.data() + first, count);
  x_hist.push_back((lo + hi) * 0.5);
  y_hist.push_back(average_of_numbers(top_y.data() + first, count));
}

}  // namespace plotsift
