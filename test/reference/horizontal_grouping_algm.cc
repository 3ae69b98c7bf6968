/*
 * Joins pixels into row runs, then joins runs into groups by searching outward from a reference
 * run. horizontal_groups has to fill the run lists first; each first_group call then moves one
 * group out of them into x_current and y_current, which the constructor stores before calling
 * again. The x and y lists change in step, so one index names the same run in both.
 */
#include "reference/horizontal_grouping_algm.h"

#include <cmath>
#include <utility>

#include "kernel/numeric.h"

namespace plotsift::reference {

bool check_groups(Coordinates a, Coordinates b, double gap) {
  const auto a_count = static_cast<int32_t>(a.size());
  const auto b_count = static_cast<int32_t>(b.size());
  const float a_lo = to_float32(first_min(a.data(), a_count));
  const float a_hi = to_float32(first_max(a.data(), a_count));
  const float b_lo = to_float32(first_min(b.data(), b_count));
  const float b_hi = to_float32(first_max(b.data(), b_count));
  // reach is how far the extent that starts further left goes past the start of the other, and a
  // negative value is a gap. With a from 6 to 9 and b from 0 to 4 it is 4 - 6 = -2, which passes
  // for gap 2 but not for gap 1.
  if (a_lo >= b_lo) {
    const float reach = b_hi - a_lo;
    return static_cast<double>(reach) >= -gap;
  }
  if (b_lo > a_lo) {
    const float reach = a_hi - b_lo;
    return static_cast<double>(reach) >= -gap;
  }
  return false;
}

Horizontal_grouping_algm::Horizontal_grouping_algm(Coordinates x_list, Coordinates y_list,
                                                   double size_value)
    : x(std::move(x_list)), y(std::move(y_list)), size(size_value), tolerance(0.0), run_count(0) {
  // Run building reads the first point unconditionally: empty input has no groups.
  if (x.empty()) return;
  horizontal_groups();
  tolerance = 1.5 * size;
  run_count = static_cast<int32_t>(x_runs.size());
  while (run_count > 0) {
    first_group();
    x_groups.push_back(Group_of_arrays(x_current));
    y_groups.push_back(Group_of_arrays(y_current));
    run_count = static_cast<int32_t>(x_runs.size());
  }
}

std::vector<Group_of_arrays> Horizontal_grouping_algm::x_groups_func() const { return x_groups; }

std::vector<Group_of_arrays> Horizontal_grouping_algm::y_groups_func() const { return y_groups; }

void Horizontal_grouping_algm::horizontal_groups() {
  Coordinates run_x{x[0]};
  Coordinates run_y{y[0]};
  const auto n = static_cast<int32_t>(x.size());
  for (int32_t i = 0; i < n - 1; ++i) {
    // The comparison is exact and looks only at list neighbours, so input order matters: with size
    // 2, x 4 then 6 in one row continues the run, while 4 then 6.5 ends it.
    if (y[i] == y[i + 1] && x[i + 1] - size == x[i]) {
      run_x.push_back(x[i + 1]);
      run_y.push_back(y[i + 1]);
    } else {
      x_runs.push_back(Group_of_arrays(run_x));
      y_runs.push_back(Group_of_arrays(run_y));
      run_x = Coordinates{x[i + 1]};
      run_y = Coordinates{y[i + 1]};
    }
  }
  x_runs.push_back(Group_of_arrays(run_x));
  y_runs.push_back(Group_of_arrays(run_y));
}

// Slot 0 of the run lists holds the reference run, and the queue holds runs taken in that wait to
// become the reference. Their pixels are already in x_current and y_current, so overwriting slot 0
// loses nothing.
void Horizontal_grouping_algm::first_group() {
  x_current = x_runs[0].array();
  y_current = y_runs[0].array();
  std::vector<Group_of_arrays> x_queue;
  std::vector<Group_of_arrays> y_queue;
  if (x_runs.size() > 1) {
    int32_t k = 1;
    while (true) {
      const double step = y_runs[k].array()[0] - y_runs[0].array()[0];
      // Giving up on the runs after k is correct only while rows come in ascending y. With size 2
      // the tolerance is 3, so a row at 14 is too far below a reference at 10.
      if (step > tolerance) {
        if (x_queue.empty()) break;
        x_runs[0] = x_queue.front();
        y_runs[0] = y_queue.front();
        x_queue.erase(x_queue.begin());
        y_queue.erase(y_queue.begin());
        // Runs passed over for the old reference may touch the new one, so the scan starts again.
        k = 1;
      }
      const double dy = y_runs[k].array()[0] - y_runs[0].array()[0];
      if (tolerance > std::fabs(dy) && check_groups(x_runs[0].array(), x_runs[k].array(), size)) {
        const Coordinates run_x = x_runs[k].array();
        const Coordinates run_y = y_runs[k].array();
        x_current.insert(x_current.end(), run_x.begin(), run_x.end());
        y_current.insert(y_current.end(), run_y.begin(), run_y.end());
        x_queue.push_back(x_runs[k]);
        y_queue.push_back(y_runs[k]);
        // The next run slides into slot k, so k is not advanced on this path.
        x_runs.erase(x_runs.begin() + k);
        y_runs.erase(y_runs.begin() + k);
      } else {
        ++k;
      }
      if (static_cast<int32_t>(x_runs.size()) <= k) break;
    }
  }
  // Removing the reference shortens the list on every call, which is what ends the constructor's
  // loop.
  x_runs.erase(x_runs.begin());
  y_runs.erase(y_runs.begin());
}

}  // namespace plotsift::reference
