// An index over the row runs not yet taken into a group, in input order, that finds
// the next run able to end or extend the scan of a reference run without visiting
// the runs that can do neither.
//
// In: the runs (input order, each with its row and its x extent rounded to 32-bit
// floats). A reference run asks for the first remaining run at or after a position
// that either lies more than the tolerance below it (ends the scan or moves the
// reference) or joins it (row less than the tolerance away, extents within the gap).
// Every answer is decided by those literal tests; subtrees are skipped only when the
// stored row and extent bounds prove, by monotonicity of the tests, that none of their
// runs can be such an event.
//
// Cost: O(r) to build, O(log r) per removal; a query climbs from its start position,
// so it costs O(log d) for an event d runs ahead, plus O(log r) for each stretch that
// mixes runs left and right of the reference. Out of row order a subtree's bounds span
// most rows and extents, so a query may read every remaining bucket: O(r) at worst;
// next_below, whose only bound is the largest row, stays O(log r) in any order.
// Under 5 bytes per run for the tree of 16-run buckets, 4 for the skip list of removed
// runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plotsift {

// A stretch of consecutive input points [start, end) in one row.
struct Run {
  int32_t start;
  int32_t end;
  double row;
  float lo;
  float hi;
};

// The run that the scan compares against, with the bounds of its tests.
struct Reference_run {
  double row;
  float lo;
  float hi;
  double tolerance;
  double gap;
  // False when no run can pass the strict row test or the extent test.
  bool may_join;
  // Bounding a subtree's extents is sound only for a finite gap.
  bool prune_by_x;
};

Reference_run make_reference(const Run& run, double tolerance, double gap);

// The extent test on 32-bit floats: each difference is taken in float and widened.
bool extents_touch(float a_lo, float a_hi, float b_lo, float b_hi, double gap);

bool lies_below(const Run& run, const Reference_run& reference);
bool joins(const Run& run, const Reference_run& reference);

// Bounds over a set of remaining runs: rows (rounded outward to floats) over those with
// a row, extents over those with a row and an extent; empty bounds are inverted, so that
// no test passes on them. The tests on them are sound: they fail only when, by the
// monotonicity of the run tests, no run of the set can pass.
struct Run_bounds {
  float min_row;
  float max_row;
  float min_lo;
  float max_lo;
  float max_hi;

  static Run_bounds empty();
  static Run_bounds of(const Run& run);
  static Run_bounds merge(const Run_bounds& a, const Run_bounds& b);
  static bool same(const Run_bounds& a, const Run_bounds& b);

  bool may_lie_below(const Reference_run& reference) const;
  bool may_join(const Reference_run& reference) const;
};

class Run_index {
 public:
  explicit Run_index(const std::vector<Run>& runs);

  int32_t run_count() const { return count; }

  void remove(int32_t position);

  bool remaining(int32_t position) const { return next[position] == position; }

  // First remaining position >= from, or run_count() when none is left.
  int32_t first_remaining(int32_t from);

  // First remaining position in [from, until) that lies below or joins, or -1.
  int32_t next_event(int32_t from, int32_t until, const Reference_run& reference) const;

  // First remaining position in [from, until) that lies below, or -1: exact bounds, so
  // O(log r) for any input order.
  int32_t next_below(int32_t from, int32_t until, const Reference_run& reference) const;

 private:
  template <class Node_test, class Run_test>
  int32_t first_where(int32_t from, int32_t until, const Node_test& node_test,
                      const Run_test& run_test) const;

  const std::vector<Run>& runs;
  const int32_t count;
  // A complete binary tree in heap order: node 1 is the root, the leaves start at
  // `leaves` and hold the runs in input order, padded with empty bounds.
  const std::size_t leaves;
  std::vector<Run_bounds> nodes;
  // Path-halving skip list: next[i] leads to the first remaining position >= i.
  std::vector<int32_t> next;
};

}  // namespace plotsift
