// Finds, for one reference run at a time, the next remaining run that lies below it or
// joins it, taking every shortcut that the order of the runs allows.
//
// In: the runs in input order. When their rows never decrease along the list, as in
// a row-major scan, the row tests are monotone in the position: the runs before
// `begin` lie too far up to matter and all runs from `below` on lie below, so the
// scan is confined to the rows around the reference. When moreover the runs of each
// row in that stretch ascend in both ends of their extent, the runs of a row that
// join the reference form one contiguous range, found by binary search. Whatever
// cannot be shown this way is searched in the run index, by the literal tests.
//
// Cost: O(r) to prepare; per reference O(log r); per query O(1) for the few rows
// around the reference, or one index query otherwise. 9 bytes per row.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "grouping/run_index.h"
#include "grouping/run_tree.h"

namespace plotsift {

class Row_scan {
 public:
  explicit Row_scan(const std::vector<Run>& runs);

  void aim_at(const Reference_run& reference);

  // First remaining run at position >= from that lies below or joins, or -1.
  int32_t next_event(Run_index& index, int32_t from, const Reference_run& reference);

  // A run taken into a group; the index is told apart.
  void remove(int32_t position);

 private:
  struct Range {
    int32_t begin;
    int32_t end;
  };

  bool rows_ascend() const;
  void find_rows();
  bool aim_by_rows(const Reference_run& reference);
  Range joining_range(int32_t row, const Reference_run& reference);
  int32_t first_event_out_of_order(Run_index& index, int32_t start, const Reference_run& reference);

  template <class Test>
  static int32_t first_passing(int32_t lo, int32_t hi, int32_t hint, const Test& test);

  const std::vector<Run>& runs;
  const int32_t count;
  const bool ascending;
  // Start of each row (a stretch of equal rows, closed by the run count), whether its
  // extents ascend, and where the last search in it ended.
  std::vector<int32_t> row_starts;
  std::vector<char> row_extents_ascend;
  std::vector<int32_t> row_hints;
  // The stretch of rows [begin_row, below_row) around the reference, as positions.
  int32_t begin_row = 0;
  int32_t below_row = 0;
  int32_t begin = 0;
  int32_t below;
  bool by_rows = false;
  std::vector<Range> joining;
  // Out of row order, built at the first query.
  std::optional<Run_tree> tree;
};

}  // namespace plotsift
