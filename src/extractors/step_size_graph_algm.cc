#include "extractors/step_size_graph_algm.h"

#include <cmath>
#include <limits>
#include <vector>

#include "extractors/height_jumps.h"
#include "grouping/vertical_compartments.h"
#include "kernel/numeric.h"

namespace plotsift {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The single-precision 1.2 widened, not the double 1.2: a mean count of 5 gives a
// threshold of 7, not 6.
constexpr double k_count_factor = static_cast<double>(1.2f);

// What the corners need of one step: its first centre and the x of its last one.
struct Step {
  double first_x;
  double first_y;
  double last_x;
};

// What the corners need of a riser; NaN throughout when the graph has none, so that
// the comparisons with it fail and the graph opens and closes with its steps.
struct Riser {
  double first_x;
  double mean_x;
  double lo;
  double hi;
};

Riser riser_of(const Vertical_compartments& compartments, int32_t j) {
  if (j < 0) return {nan, nan, nan, nan};
  const Compartment c = compartments.filled(j);
  return {c.x[0], average_of_numbers(c.x, c.count), first_min(c.y, c.count),
          first_max(c.y, c.count)};
}

// The end of the riser farther from the step's height; a tie takes the smaller y.
double far_end(const Riser& riser, double height) {
  return std::fabs(riser.hi - height) > std::fabs(riser.lo - height) ? riser.hi : riser.lo;
}

// The flat centres of the non-empty compartments, in compartment order.
struct Centres {
  Coordinates x;
  Coordinates y;
  std::vector<int32_t> positions;
};

std::vector<Step> steps_of(const Centres& centres) {
  std::vector<Step> steps;
  int32_t first = 0;
  for (const int32_t end : stretch_ends(centres.y)) {
    steps.push_back({centres.x[first], centres.y[first], centres.x[end - 1]});
    first = end;
  }
  return steps;
}

// With an empty compartment among the flat ones its NaN centre makes the total variation
// NaN, so every flat compartment joins one step, whose ends may be empty compartments.
std::vector<Step> one_step_over_gaps(const Vertical_compartments& compartments,
                                     const Centres& centres) {
  const int32_t filled = compartments.filled_count();
  const int32_t total = compartments.compartment_count();
  int32_t first_gap = 0;
  while (first_gap < filled && compartments.filled(first_gap).position == first_gap) ++first_gap;
  int32_t last_gap = total - 1;
  for (int32_t j = filled - 1; j >= 0 && compartments.filled(j).position == last_gap; --j)
    --last_gap;
  const bool starts_filled = !centres.x.empty() && centres.positions.front() < first_gap;
  const bool ends_filled = !centres.x.empty() && centres.positions.back() > last_gap;
  return {{starts_filled ? centres.x.front() : nan, starts_filled ? centres.y.front() : nan,
           ends_filled ? centres.x.back() : nan}};
}

// The non-empty compartments sorted into flats and risers: flats become centres; of the
// risers only the outermost two count.
struct Flats_and_risers {
  Centres centres;
  int32_t first_riser = -1;
  int32_t last_riser = -1;
};

Flats_and_risers classify(const Vertical_compartments& compartments, int32_t threshold) {
  Flats_and_risers kinds;
  for (int32_t j = 0; j < compartments.filled_count(); ++j) {
    const Compartment c = compartments.filled(j);
    if (c.count < threshold) {
      kinds.centres.x.push_back(average_of_numbers(c.x, c.count));
      kinds.centres.y.push_back(average_of_numbers(c.y, c.count));
      kinds.centres.positions.push_back(c.position);
    } else {
      if (kinds.first_riser < 0) kinds.first_riser = j;
      kinds.last_riser = j;
    }
  }
  return kinds;
}

void draw(const std::vector<Step>& steps, const Riser& left, const Riser& right, Coordinates& xs,
          Coordinates& ys) {
  const Step& opening = steps.front();
  if (opening.first_x >= left.first_x) {
    xs.push_back((left.first_x + opening.first_x) * 0.5);
    ys.push_back(far_end(left, opening.first_y));
  } else {
    xs.push_back(opening.first_x);
    ys.push_back(opening.first_y);
  }
  // A change of step: two corners on one vertical line, at the height of each step's
  // first centre.
  for (std::size_t j = 0; j + 1 < steps.size(); ++j) {
    const double t = (steps[j].last_x + steps[j + 1].first_x) * 0.5;
    xs.push_back(t);
    xs.push_back(t);
    ys.push_back(steps[j].first_y);
    ys.push_back(steps[j + 1].first_y);
  }
  const Step& closing = steps.back();
  if (right.first_x >= closing.last_x) {
    const double t = (right.mean_x + closing.last_x) * 0.5;
    xs.push_back(t);
    xs.push_back(t);
    ys.push_back(closing.first_y);
    ys.push_back(far_end(right, closing.first_y));
  } else {
    xs.push_back(closing.last_x);
    ys.push_back(closing.first_y);
  }
}

}  // namespace

int32_t count_threshold(double mean_count) {
  return to_int32(std::ceil(mean_count * k_count_factor));
}

Step_size_graph_algm::Step_size_graph_algm(const Coordinates& x, const Coordinates& y,
                                           double size) {
  const Vertical_compartments compartments(x, y, size);
  const int32_t total = compartments.compartment_count();
  if (total == 0) return;
  // The counts, empty compartments as 0, add up exactly to the pixels taken.
  const int32_t threshold =
      count_threshold(static_cast<double>(compartments.taken_count()) / total);
  const Flats_and_risers kinds = classify(compartments, threshold);
  // An empty compartment holds 0 pixels: it is flat, and its NaN centre joins the flats,
  // only when the threshold is above 0; at a threshold of 0 or less it is a riser.
  const bool empty_flats = total > compartments.filled_count() && 0 < threshold;
  const std::vector<Step> steps =
      empty_flats ? one_step_over_gaps(compartments, kinds.centres) : steps_of(kinds.centres);
  if (steps.empty()) return;
  draw(steps, riser_of(compartments, kinds.first_riser), riser_of(compartments, kinds.last_riser),
       x_step, y_step);
}

}  // namespace plotsift
