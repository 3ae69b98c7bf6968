#include "grouping/run_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotsift {

namespace {

constexpr double k_infinity = std::numeric_limits<double>::infinity();
constexpr float k_float_infinity = std::numeric_limits<float>::infinity();

// Children of a node over [lo, hi] sit right after it (left half) and after the
// whole left subtree (right half): 2 r - 1 nodes in all.
int32_t right_child(int32_t node, int32_t lo, int32_t mid) { return node + 2 * (mid - lo + 1); }

}  // namespace

Reference_run make_reference(const Run& run, double tolerance, double gap) {
  // The row test needs |dy| < tolerance with a finite reference row; the extent test
  // needs a number for the reference's low end and for the gap.
  const bool may_join = std::isfinite(run.row) && tolerance > 0.0 && !std::isnan(run.lo) &&
                        !std::isnan(gap);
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
      nodes(all_runs.empty() ? 0 : 2 * all_runs.size() - 1),
      next(all_runs.size() + 1) {
  for (int32_t i = 0; i <= count; ++i) next[i] = i;
  if (count > 0) build(0, 0, count - 1);
}

void Run_index::remove(int32_t position) {
  clear(0, 0, count - 1, position);
  next[position] = position + 1;
}

int32_t Run_index::first_remaining(int32_t from) {
  int32_t at = from;
  while (next[at] != at) {
    next[at] = next[next[at]];
    at = next[at];
  }
  return at;
}

int32_t Run_index::next_event(int32_t from, const Reference_run& reference) const {
  if (from >= count) return -1;
  return find(0, 0, count - 1, from, reference);
}

Run_index::Bounds Run_index::empty_bounds() {
  return {k_infinity, -k_infinity, k_float_infinity, -k_float_infinity, -k_float_infinity};
}

Run_index::Bounds Run_index::leaf_bounds(const Run& run) {
  Bounds bounds = empty_bounds();
  // A run without a row never lies below nor joins; one without an extent never joins.
  if (std::isnan(run.row)) return bounds;
  bounds.min_row = run.row;
  bounds.max_row = run.row;
  if (std::isnan(run.lo) || std::isnan(run.hi)) return bounds;
  bounds.min_lo = run.lo;
  bounds.max_lo = run.lo;
  bounds.max_hi = run.hi;
  return bounds;
}

Run_index::Bounds Run_index::merge(const Bounds& a, const Bounds& b) {
  return {std::min(a.min_row, b.min_row), std::max(a.max_row, b.max_row),
          std::min(a.min_lo, b.min_lo), std::max(a.max_lo, b.max_lo),
          std::max(a.max_hi, b.max_hi)};
}

// row - reference row only grows with row, so the largest row decides whether any
// run lies below, and the two row bounds whether any row is within the tolerance.
bool Run_index::may_hold_event(const Bounds& bounds, const Reference_run& reference) {
  if (bounds.max_row - reference.row > reference.tolerance) return true;
  return reference.may_join && bounds.min_row - reference.row < reference.tolerance &&
         bounds.max_row - reference.row > -reference.tolerance && may_touch(bounds, reference);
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

void Run_index::build(int32_t node, int32_t lo, int32_t hi) {
  if (lo == hi) {
    nodes[node] = leaf_bounds(runs[lo]);
    return;
  }
  const int32_t mid = lo + (hi - lo) / 2;
  const int32_t right = right_child(node, lo, mid);
  build(node + 1, lo, mid);
  build(right, mid + 1, hi);
  nodes[node] = merge(nodes[node + 1], nodes[right]);
}

void Run_index::clear(int32_t node, int32_t lo, int32_t hi, int32_t position) {
  if (lo == hi) {
    nodes[node] = empty_bounds();
    return;
  }
  const int32_t mid = lo + (hi - lo) / 2;
  const int32_t right = right_child(node, lo, mid);
  if (position <= mid) clear(node + 1, lo, mid, position);
  else clear(right, mid + 1, hi, position);
  nodes[node] = merge(nodes[node + 1], nodes[right]);
}

int32_t Run_index::find(int32_t node, int32_t lo, int32_t hi, int32_t from,
                        const Reference_run& reference) const {
  if (hi < from || !may_hold_event(nodes[node], reference)) return -1;
  if (lo == hi) {
    const Run& run = runs[lo];
    const bool remaining = next[lo] == lo;
    return remaining && (lies_below(run, reference) || joins(run, reference)) ? lo : -1;
  }
  const int32_t mid = lo + (hi - lo) / 2;
  const int32_t left = find(node + 1, lo, mid, from, reference);
  if (left >= 0) return left;
  return find(right_child(node, lo, mid), mid + 1, hi, from, reference);
}

}  // namespace plotsift
