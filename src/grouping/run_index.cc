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
      nodes(2 * leaves, empty_bounds()),
      next(all_runs.size() + 1) {
  for (int32_t i = 0; i <= count; ++i) next[i] = i;
  for (int32_t i = 0; i < count; ++i) {
    Bounds& leaf = nodes[leaves + i / k_bucket];
    leaf = merge(leaf, leaf_bounds(runs[i]));
  }
  for (std::size_t node = leaves - 1; node >= 1; --node)
    nodes[node] = merge(nodes[2 * node], nodes[2 * node + 1]);
}

void Run_index::remove(int32_t position) {
  next[position] = position + 1;
  const int32_t begin = position / k_bucket * k_bucket;
  const int32_t end = std::min(begin + k_bucket, count);
  Bounds bucket = empty_bounds();
  for (int32_t i = begin; i < end; ++i)
    if (next[i] == i) bucket = merge(bucket, leaf_bounds(runs[i]));
  std::size_t node = leaves + position / k_bucket;
  nodes[node] = bucket;
  // Once a node's bounds stay the same, so do those of all its ancestors.
  for (node /= 2; node >= 1; node /= 2) {
    const Bounds merged = merge(nodes[2 * node], nodes[2 * node + 1]);
    if (same(merged, nodes[node])) break;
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

// Starts at the bucket of `from` and walks the subtrees to its right in input order,
// entering only those whose bounds admit an event; a bucket that admits one is read
// run by run. `span` is the number of buckets under `node`.
int32_t Run_index::next_event(int32_t from, int32_t until, const Reference_run& reference) const {
  const int32_t stop = std::min(until, count);
  if (from >= stop) return -1;
  std::size_t node = leaves + from / k_bucket;
  std::size_t span = 1;
  while (true) {
    if ((node * span - leaves) * k_bucket >= static_cast<std::size_t>(stop)) return -1;
    if (may_hold_event(nodes[node], reference)) {
      if (node < leaves) {
        node *= 2;
        span /= 2;
        continue;
      }
      const auto begin = static_cast<int32_t>(node - leaves) * k_bucket;
      const int32_t end = std::min(begin + k_bucket, stop);
      for (int32_t position = std::max(begin, from); position < end; ++position)
        if (is_event(position, reference)) return position;
    }
    for (; node % 2 == 1; node /= 2) span *= 2;
    if (node == 0) return -1;
    ++node;
  }
}

bool Run_index::is_event(int32_t position, const Reference_run& reference) const {
  const Run& run = runs[position];
  return next[position] == position && (lies_below(run, reference) || joins(run, reference));
}

Run_index::Bounds Run_index::empty_bounds() {
  return {k_float_infinity, -k_float_infinity, k_float_infinity, -k_float_infinity,
          -k_float_infinity};
}

Run_index::Bounds Run_index::leaf_bounds(const Run& run) {
  Bounds bounds = empty_bounds();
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

Run_index::Bounds Run_index::merge(const Bounds& a, const Bounds& b) {
  return {std::min(a.min_row, b.min_row), std::max(a.max_row, b.max_row),
          std::min(a.min_lo, b.min_lo), std::max(a.max_lo, b.max_lo), std::max(a.max_hi, b.max_hi)};
}

bool Run_index::same(const Bounds& a, const Bounds& b) {
  return a.min_row == b.min_row && a.max_row == b.max_row && a.min_lo == b.min_lo &&
         a.max_lo == b.max_lo && a.max_hi == b.max_hi;
}

// row - reference row only grows with row, so the largest row decides whether any
// run lies below, and the two row bounds whether any row is within the tolerance.
bool Run_index::may_hold_event(const Bounds& bounds, const Reference_run& reference) {
  const double max_step = static_cast<double>(bounds.max_row) - reference.row;
  if (max_step > reference.tolerance) return true;
  return reference.may_join &&
         static_cast<double>(bounds.min_row) - reference.row < reference.tolerance &&
         max_step > -reference.tolerance && may_touch(bounds, reference);
}

// A run starting at or before the reference joins through its high end, which the
// test rewards monotonically; a run starting after it through its low end, which the
// test penalises monotonically. With a finite gap the subtree's largest high end and
// smallest low end therefore bound both cases.
bool Run_index::may_touch(const Bounds& bounds, const Reference_run& reference) {
  if (!reference.prune_by_x) return true;
  const bool starts_before = !(bounds.min_lo > reference.lo) &&
                             static_cast<double>(bounds.max_hi - reference.lo) >= -reference.gap;
  const bool starts_after = bounds.max_lo > reference.lo &&
                            static_cast<double>(reference.hi - bounds.min_lo) >= -reference.gap;
  return starts_before || starts_after;
}

}  // namespace plotsift
