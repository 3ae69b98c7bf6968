#include "grouping/run_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/numeric.h"

namespace plotsift {

namespace {

constexpr double k_infinity = std::numeric_limits<double>::infinity();
constexpr float k_float_infinity = std::numeric_limits<float>::infinity();

// Runs per leaf: a leaf that admits an event is read run by run, which is cheaper
// than a deeper tree over a few neighbouring runs.
constexpr int32_t k_bucket = 16;

std::size_t leaf_count_for(std::size_t runs) {
  std::size_t leaves = 1;
  while (leaves < runs) leaves *= 2;
  return leaves;
}

// Row bounds are kept as floats, rounded away from the rows they bound: the tests
// on them are monotone in the row, so a looser bound only skips less.
float float_at_most(double value) {
  const float rounded = to_float32(value);
  return static_cast<double>(rounded) > value ? std::nextafter(rounded, -k_float_infinity)
                                              : rounded;
}

float float_at_least(double value) {
  const float rounded = to_float32(value);
  return static_cast<double>(rounded) < value ? std::nextafter(rounded, k_float_infinity) : rounded;
}

}  // namespace

Reference_run make_reference(const Run& run, double tolerance, double gap) {
  // The row test needs |dy| < tolerance with a finite reference row; the extent test
  // needs a number for the reference's low end and for the gap.
  const bool may_join =
      std::isfinite(run.row) && tolerance > 0.0 && !std::isnan(run.lo) && !std::isnan(gap);
  return {run.row, run.lo, run.hi, tolerance, gap, may_join, gap != k_infinity};
}

bool extents_touch(float a_lo, float a_hi, float b_lo, float b_hi, double gap) {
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

bool lies_below(const Run& run, const Reference_run& reference) {
  return run.row - reference.row > reference.tolerance;
}

bool joins(const Run& run, const Reference_run& reference) {
  return reference.tolerance > std::fabs(run.row - reference.row) &&
         extents_touch(reference.lo, reference.hi, run.lo, run.hi, reference.gap);
}

Run_index::Run_index(const std::vector<Run>& all_runs)
    : runs(all_runs),
      count(static_cast<int32_t>(all_runs.size())),
      leaves(leaf_count_for((all_runs.size() + k_bucket - 1) / k_bucket)),
      nodes(2 * leaves, Run_bounds::empty()),
      next(all_runs.size() + 1) {
  for (int32_t i = 0; i <= count; ++i) next[i] = i;
  for (int32_t i = 0; i < count; ++i) {
    Run_bounds& leaf = nodes[leaves + i / k_bucket];
    leaf = Run_bounds::merge(leaf, Run_bounds::of(runs[i]));
  }
  for (std::size_t node = leaves - 1; node >= 1; --node)
    nodes[node] = Run_bounds::merge(nodes[2 * node], nodes[2 * node + 1]);
}

void Run_index::remove(int32_t position) {
  next[position] = position + 1;
  const int32_t begin = position / k_bucket * k_bucket;
  const int32_t end = std::min(begin + k_bucket, count);
  Run_bounds bucket = Run_bounds::empty();
  for (int32_t i = begin; i < end; ++i)
    if (next[i] == i) bucket = Run_bounds::merge(bucket, Run_bounds::of(runs[i]));
  std::size_t node = leaves + position / k_bucket;
  nodes[node] = bucket;
  // Once a node's bounds stay the same, so do those of all its ancestors.
  for (node /= 2; node >= 1; node /= 2) {
    const Run_bounds merged = Run_bounds::merge(nodes[2 * node], nodes[2 * node + 1]);
    if (Run_bounds::same(merged, nodes[node])) break;
    nodes[node] = merged;
  }
}

int32_t Run_index::first_remaining(int32_t from) {
  int32_t at = from;
  while (next[at] != at) {
    next[at] = next[next[at]];
    at = next[at];
  }
  return at;
}

int32_t Run_index::next_event(int32_t from, int32_t until, const Reference_run& reference) const {
  return first_where(
      from, until,
      [&](const Run_bounds& bounds) {
        return bounds.may_lie_below(reference) || bounds.may_join(reference);
      },
      [&](const Run& run) { return lies_below(run, reference) || joins(run, reference); });
}

int32_t Run_index::next_below(int32_t from, int32_t until, const Reference_run& reference) const {
  return first_where(
      from, until, [&](const Run_bounds& bounds) { return bounds.may_lie_below(reference); },
      [&](const Run& run) { return lies_below(run, reference); });
}

// Starts at the bucket of `from` and walks the subtrees to its right in input order,
// entering only those whose bounds pass the node test; a bucket that passes is read run
// by run. `span` is the number of buckets under `node`.
template <class Node_test, class Run_test>
int32_t Run_index::first_where(int32_t from, int32_t until, const Node_test& node_test,
                               const Run_test& run_test) const {
  const int32_t stop = std::min(until, count);
  if (from >= stop) return -1;
  std::size_t node = leaves + from / k_bucket;
  std::size_t span = 1;
  while (true) {
    if ((node * span - leaves) * k_bucket >= static_cast<std::size_t>(stop)) return -1;
    if (node_test(nodes[node])) {
      if (node < leaves) {
        node *= 2;
        span /= 2;
        continue;
      }
      const auto begin = static_cast<int32_t>(node - leaves) * k_bucket;
      const int32_t end = std::min(begin + k_bucket, stop);
      for (int32_t position = std::max(begin, from); position < end; ++position)
        if (next[position] == position && run_test(runs[position])) return position;
    }
    for (; node % 2 == 1; node /= 2) span *= 2;
    if (node == 0) return -1;
    ++node;
  }
}

Run_bounds Run_bounds::empty() {
  return {k_float_infinity, -k_float_infinity, k_float_infinity, -k_float_infinity,
          -k_float_infinity};
}

Run_bounds Run_bounds::of(const Run& run) {
  Run_bounds bounds = empty();
  // A run without a row never lies below nor joins; one without an extent never joins.
  if (std::isnan(run.row)) return bounds;
  bounds.min_row = float_at_most(run.row);
  bounds.max_row = float_at_least(run.row);
  if (std::isnan(run.lo) || std::isnan(run.hi)) return bounds;
  bounds.min_lo = run.lo;
  bounds.max_lo = run.lo;
  bounds.max_hi = run.hi;
  return bounds;
}

Run_bounds Run_bounds::merge(const Run_bounds& a, const Run_bounds& b) {
  return {std::min(a.min_row, b.min_row), std::max(a.max_row, b.max_row),
          std::min(a.min_lo, b.min_lo), std::max(a.max_lo, b.max_lo), std::max(a.max_hi, b.max_hi)};
}

bool Run_bounds::same(const Run_bounds& a, const Run_bounds& b) {
  return a.min_row == b.min_row && a.max_row == b.max_row && a.min_lo == b.min_lo &&
         a.max_lo == b.max_lo && a.max_hi == b.max_hi;
}

// row - reference row only grows with row, so the largest row decides whether any run
// lies below, and the two row bounds whether any row is within the tolerance.
bool Run_bounds::may_lie_below(const Reference_run& reference) const {
  return static_cast<double>(max_row) - reference.row > reference.tolerance;
}

// A run starting at or before the reference joins through its high end, which the test
// rewards monotonically; a run starting after it through its low end, which the test
// penalises monotonically. With a finite gap the largest high end and the smallest low
// end therefore bound both cases.
bool Run_bounds::may_join(const Reference_run& reference) const {
  if (!reference.may_join) return false;
  if (!(static_cast<double>(min_row) -
        reference.row<reference.tolerance&& static_cast<double>(max_row) - reference.row> -
        reference.tolerance))
    return false;
  if (!reference.prune_by_x) return true;
  const bool starts_before =
      !(min_lo > reference.lo) && static_cast<double>(max_hi - reference.lo) >= -reference.gap;
  const bool starts_after =
      max_lo > reference.lo && static_cast<double>(reference.hi - min_lo) >= -reference.gap;
  return starts_before || starts_after;
}

}  // namespace plotsift
