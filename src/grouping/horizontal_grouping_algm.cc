#include "grouping/horizontal_grouping_algm.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "grouping/row_scan.h"
#include "grouping/run_index.h"
#include "kernel/numeric.h"

namespace plotsift {

namespace {

Run make_run(const Coordinates& x, const Coordinates& y, int32_t start, int32_t end) {
  const double* const first = x.data() + start;
  return {start, end, y[start], to_float32(first_min(first, end - start)),
          to_float32(first_max(first, end - start))};
}

// Point i + 1 continues the run of point i only when it is the next pixel to the
// right: same row, and x exactly one size further (NaN never continues a run).
std::vector<Run> horizontal_runs(const Coordinates& x, const Coordinates& y, int32_t n,
                                 double size) {
  std::vector<Run> runs;
  int32_t start = 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (y[i] == y[i + 1] && x[i + 1] - size == x[i]) continue;
    runs.push_back(make_run(x, y, start, i + 1));
    start = i + 1;
  }
  runs.push_back(make_run(x, y, start, n));
  return runs;
}

// Scans the remaining runs for one group whose first run is taken[0], appending the
// runs it takes in. The taken runs after the current reference are its queue: when a
// run lies too far below, the oldest of them becomes the reference and the scan starts
// again from the first remaining run, whose join test then comes without a row test.
void gather_group(const std::vector<Run>& runs, Run_index& index, Row_scan& scan, double tolerance,
                  double size, std::vector<int32_t>& taken) {
  std::size_t reference_at = 0;
  Reference_run reference = make_reference(runs[taken[0]], tolerance, size);
  scan.aim_at(reference);
  const auto take = [&](int32_t position) {
    index.remove(position);
    scan.remove(position);
    taken.push_back(position);
  };
  // Every run before the first one is already in a group.
  int32_t at = scan.next_event(index, taken[0] + 1, reference);
  while (at >= 0) {
    if (!lies_below(runs[at], reference)) {
      take(at);
    } else {
      if (reference_at + 1 == taken.size()) return;
      ++reference_at;
      reference = make_reference(runs[taken[reference_at]], tolerance, size);
      scan.aim_at(reference);
      at = index.first_remaining(0);
      if (joins(runs[at], reference)) take(at);
    }
    at = scan.next_event(index, at + 1, reference);
  }
}

// One axis of a group: its runs in the order taken, each in input order.
Coordinates group_points(const Coordinates& source, const std::vector<Run>& runs,
                         const std::vector<int32_t>& taken) {
  std::size_t points = 0;
  for (const int32_t position : taken) points += runs[position].end - runs[position].start;
  Coordinates out;
  out.reserve(points);
  for (const int32_t position : taken) {
    const Run& run = runs[position];
    out.insert(out.end(), source.begin() + run.start, source.begin() + run.end);
  }
  return out;
}

}  // namespace

bool check_groups(const Coordinates& a, const Coordinates& b, double gap) {
  const auto a_count = static_cast<int32_t>(a.size());
  const auto b_count = static_cast<int32_t>(b.size());
  // An empty list has no extent to touch.
  if (a_count == 0 || b_count == 0) return false;
  return extents_touch(
      to_float32(first_min(a.data(), a_count)), to_float32(first_max(a.data(), a_count)),
      to_float32(first_min(b.data(), b_count)), to_float32(first_max(b.data(), b_count)), gap);
}

Horizontal_grouping_algm::Horizontal_grouping_algm(const Coordinates& x, const Coordinates& y,
                                                   double size) {
  const auto n = static_cast<int32_t>(std::min(x.size(), y.size()));
  if (n == 0) return;
  const std::vector<Run> runs = horizontal_runs(x, y, n, size);
  Run_index index(runs);
  Row_scan scan(runs);
  const double tolerance = 1.5 * size;
  std::vector<int32_t> taken;
  for (int32_t seed = index.first_remaining(0); seed < index.run_count();
       seed = index.first_remaining(seed)) {
    index.remove(seed);
    scan.remove(seed);
    taken.assign(1, seed);
    gather_group(runs, index, scan, tolerance, size, taken);
    x_groups.emplace_back(group_points(x, runs, taken));
    y_groups.emplace_back(group_points(y, runs, taken));
  }
}

}  // namespace plotsift
