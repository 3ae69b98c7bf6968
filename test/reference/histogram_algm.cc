/*
 * Takes one top pixel from each non-empty compartment, joins neighbouring tops into runs while the
 * height hardly changes, and emits one bar per run. A change is measured as a percentage of the
 * summed absolute changes, so the cut-off scales with the data.
 */
#include "reference/histogram_algm.h"

#include <cmath>
#include <cstdint>

#include "kernel/group_of_arrays.h"
#include "kernel/numeric.h"
#include "reference/vertical_compartments.h"

namespace plotsift::reference {

namespace {

// The midpoint of the extent, not the mean: x 1, 2, 9 gives 5, not 4.
double middle(const Coordinates& run_x) {
  const auto n = static_cast<int32_t>(run_x.size());
  const double lo = first_min(run_x.data(), n);
  const double hi = first_max(run_x.data(), n);
  return (lo + hi) * 0.5;
}

}  // namespace

Histogram_algm::Histogram_algm(Coordinates x_in, Coordinates y_in, double size) : x(x_in), y(y_in) {
  const Vertical_compartments compartments(x, y, size);
  const Groups x_groups = compartments.x_groups_func();
  const Groups y_groups = compartments.y_groups_func();

  const auto K = static_cast<int32_t>(x_groups.size());
  Coordinates top_x, top_y;
  for (int32_t k = 0; k < K; ++k) {
    const Coordinates gx = x_groups[k].array();
    const Coordinates gy = y_groups[k].array();
    if (gx.empty()) continue;
    const int32_t t = min_index(gy);
    top_x.push_back(gx[t]);
    top_y.push_back(gy[t]);
  }

  const auto m = static_cast<int32_t>(top_x.size());
  if (m == 0) return;
  Coordinates d, rel;
  if (m >= 2) {
    double total = 0.0;
    for (int32_t i = 0; i <= m - 2; ++i) {
      d.push_back(top_y[i + 1] - top_y[i]);
      total = total + std::fabs(d[i]);
    }
    // Tops 10, 10, 30 give changes 0 and 20, total 20 and rel 0 and 100, so the run is cut before
    // the third top. If the tops are all level, 0 / 0 is NaN, which fails the test against 0.5 and
    // leaves a single run.
    for (int32_t i = 0; i <= m - 2; ++i) rel.push_back((d[i] / total) * 100.0);
  }

  Coordinates run_x{top_x[0]}, run_y{top_y[0]};
  for (int32_t i = 0; i <= m - 2; ++i) {
    if (std::fabs(rel[i]) > 0.5) {
      x_hist.push_back(middle(run_x));
      y_hist.push_back(average_of_numbers(run_y));
      run_x.clear();
      run_y.clear();
    }
    run_x.push_back(top_x[i + 1]);
    run_y.push_back(top_y[i + 1]);
  }
  // A cut closes only the run before it, so the last run is still open here.
  x_hist.push_back(middle(run_x));
  y_hist.push_back(average_of_numbers(run_y));
}

}  // namespace plotsift::reference
