/*
 * Traces a step curve as a list of corner points. Compartments are split by pixel count: the
 * sparse ones are reduced to centres, the crowded ones are kept as risers. Centres of nearly equal
 * height are joined into steps, and the corners are written in compartment order, two for each
 * change of step. Only the first and last risers are read, to place the two ends of the curve.
 */
#include "reference/step_size_graph_algm.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kernel/group_of_arrays.h"
#include "kernel/numeric.h"
#include "reference/vertical_compartments.h"

namespace plotsift::reference {

namespace {

// A graph without a riser reads the riser's values as NaN.
Coordinates riser_or_nan(const Groups& risers, bool last) {
  // NaN makes the >= tests on the riser's x false, so without risers both ends fall back to the
  // step centres.
  if (risers.empty()) return {std::numeric_limits<double>::quiet_NaN()};
  return last ? risers.back().array() : risers.front().array();
}

// Picks the end of the riser farther from height h, with a tie going to lo: for a riser from 2 to
// 10 and h 3, the distances are 7 and 1, so the result is 10.
double farther(const Coordinates& riser_y, double h) {
  const auto n = static_cast<int32_t>(riser_y.size());
  const double lo = first_min(riser_y.data(), n);
  const double hi = first_max(riser_y.data(), n);
  return std::fabs(hi - h) > std::fabs(lo - h) ? hi : lo;
}

}  // namespace

Step_size_graph_algm::Step_size_graph_algm(Coordinates x_in, Coordinates y_in, double size)
    : x(x_in), y(y_in) {
  const Vertical_compartments compartments(x, y, size);
  const Groups x_groups = compartments.x_groups_func();
  const Groups y_groups = compartments.y_groups_func();
  const auto K = static_cast<int32_t>(x_groups.size());

  Coordinates counts;
  // Empty compartments count as 0 here and so lower the mean.
  for (int32_t k = 0; k < K; ++k) counts.push_back(static_cast<double>(x_groups[k].array().size()));

  // The factor is 1.2 rounded to a 32-bit float, slightly above 1.2: a mean count of 5 gives just
  // over 6, and ceil makes the threshold 7.
  const double v = average_of_numbers(counts) * 1.2000000476837158;
  const double w = std::ceil(v);
  const int32_t threshold = to_int32(w);

  Coordinates cx, cy;
  Groups rx, ry;
  for (int32_t k = 0; k < K; ++k) {
    const Coordinates gx = x_groups[k].array();
    const Coordinates gy = y_groups[k].array();
    if (static_cast<int32_t>(gx.size()) < threshold) {
      cx.push_back(average_of_numbers(gx));
      cy.push_back(average_of_numbers(gy));
    } else {
      rx.push_back(x_groups[k]);
      ry.push_back(y_groups[k]);
    }
  }

  const auto m = static_cast<int32_t>(cx.size());
  if (m == 0) return;
  Coordinates d, rel;
  if (m >= 2) {
    double total = 0.0;
    for (int32_t i = 0; i <= m - 2; ++i) {
      d.push_back(cy[i + 1] - cy[i]);
      total = total + std::fabs(d[i]);
    }
    // If the centres are all level, total is 0 and rel is NaN, which fails the 0.5 test below and
    // leaves one step.
    for (int32_t i = 0; i <= m - 2; ++i) rel.push_back((d[i] / total) * 100.0);
  }

  Groups step_x, step_y;
  Coordinates run_x{cx[0]}, run_y{cy[0]};
  for (int32_t i = 0; i <= m - 2; ++i) {
    if (std::fabs(rel[i]) > 0.5) {
      step_x.push_back(Group_of_arrays(run_x));
      step_y.push_back(Group_of_arrays(run_y));
      run_x.clear();
      run_y.clear();
    }
    run_x.push_back(cx[i + 1]);
    run_y.push_back(cy[i + 1]);
  }
  step_x.push_back(Group_of_arrays(run_x));
  step_y.push_back(Group_of_arrays(run_y));
  const auto S = static_cast<int32_t>(step_x.size());

  const double f = step_x[0].array().front();
  const double r_first = riser_or_nan(rx, false).front();
  // The first riser lies at or left of the first centre, so the curve starts on it: x midway
  // between the two, y at the riser end away from the first step.
  if (f >= r_first) {
    x_step.push_back((r_first + f) * 0.5);
    y_step.push_back(farther(riser_or_nan(ry, false), step_y[0].array().front()));
  } else {
    x_step.push_back(f);
    y_step.push_back(step_y[0].array().front());
  }

  for (int32_t j = 0; j <= S - 2; ++j) {
    // Both corners of a change share one x, which makes the edge vertical: a step ending at 4 and
    // one starting at 6 meet at 5. The height of a step is that of its first centre, not a mean.
    const double t = (step_x[j].array().back() + step_x[j + 1].array().front()) * 0.5;
    x_step.push_back(t);
    x_step.push_back(t);
    y_step.push_back(step_y[j].array().front());
    y_step.push_back(step_y[j + 1].array().front());
  }

  x_step.push_back(step_x[S - 1].array().back());
  y_step.push_back(step_y[S - 1].array().front());

  const double e = step_x[S - 1].array().back();
  const double r_last = riser_or_nan(rx, true).front();
  const double h = step_y[S - 1].array().front();
  if (r_last >= e) {
    // The end corner becomes two at t: the first pairs with the y already pushed for the last
    // step, the second with the riser end pushed below, so both lists keep equal length.
    x_step.pop_back();
    const double t = (average_of_numbers(riser_or_nan(rx, true)) + e) * 0.5;
    x_step.push_back(t);
    x_step.push_back(t);
    y_step.push_back(farther(riser_or_nan(ry, true), h));
  }
}

}  // namespace plotsift::reference
