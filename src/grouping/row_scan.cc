#include "grouping/row_scan.h"

#include <algorithm>
#include <cmath>

namespace plotsift {

namespace {

// Beyond this many rows around a reference (fractional rows), the index is quicker.
constexpr int32_t k_max_rows = 8;

}  // namespace

Row_scan::Row_scan(const std::vector<Run>& all_runs)
    : runs(all_runs),
      count(static_cast<int32_t>(all_runs.size())),
      ascending(rows_ascend()),
      below(count) {
  if (!ascending) return;
  find_rows();
  below_row = static_cast<int32_t>(row_starts.size()) - 1;
  row_hints.assign(row_starts.begin(), row_starts.end() - 1);
}

void Row_scan::aim_at(const Reference_run& reference) {
  if (!ascending) return;
  const auto rows = static_cast<int32_t>(row_starts.size()) - 1;
  const auto row_of = [&](int32_t row) -> const Run& { return runs[row_starts[row]]; };
  below_row = first_passing(0, rows, below_row,
                            [&](int32_t row) { return lies_below(row_of(row), reference); });
  begin_row = first_passing(0, below_row, begin_row, [&](int32_t row) {
    const Run& run = row_of(row);
    return reference.may_join && run.row - reference.row > -reference.tolerance;
  });
  begin = row_starts[begin_row];
  below = row_starts[below_row];
  by_rows = aim_by_rows(reference);
}

int32_t Row_scan::next_event(Run_index& index, int32_t from, const Reference_run& reference) {
  const int32_t start = std::max(from, begin);
  if (by_rows) {
    for (const Range& range : joining) {
      if (range.end <= start) continue;
      const int32_t at = index.first_remaining(std::max(start, range.begin));
      if (at < range.end) return at;
    }
  } else {
    const int32_t within = ascending ? index.next_event(start, below, reference)
                                     : first_event_out_of_order(index, start, reference);
    if (within >= 0) return within;
  }
  const int32_t lower = index.first_remaining(std::max(from, below));
  return lower < count ? lower : -1;
}

void Row_scan::remove(int32_t position) {
  if (tree) tree->remove(position);
}

// Out of row order the index's bounds over a stretch of input span most of the chart:
// the first run that lies below comes from the index, whose largest row is exact in any
// order, and the first run before it that joins from the tree, which bounds runs by
// where they lie.
int32_t Row_scan::first_event_out_of_order(Run_index& index, int32_t start,
                                           const Reference_run& reference) {
  if (!tree) tree.emplace(runs, index);
  const int32_t below_at = index.next_below(start, below, reference);
  const int32_t join_until = below_at >= 0 ? below_at : below;
  const int32_t join_at = tree->first_join(start, join_until, reference);
  return join_at < join_until ? join_at : below_at;
}

bool Row_scan::rows_ascend() const {
  for (int32_t i = 0; i < count; ++i)
    if (std::isnan(runs[i].row) || (i > 0 && !(runs[i - 1].row <= runs[i].row))) return false;
  return true;
}

void Row_scan::find_rows() {
  for (int32_t i = 0; i < count; ++i) {
    const Run& run = runs[i];
    const bool starts_row = i == 0 || !(runs[i - 1].row == run.row);
    if (starts_row) {
      row_starts.push_back(i);
      row_extents_ascend.push_back(1);
    }
    const bool has_extent = !std::isnan(run.lo) && !std::isnan(run.hi);
    const bool in_order = starts_row || (runs[i - 1].lo <= run.lo && runs[i - 1].hi <= run.hi);
    if (!has_extent || !in_order) row_extents_ascend.back() = 0;
  }
  row_starts.push_back(count);
}

// Collects, row by row, the range of runs that join the reference; false when some
// row around the reference cannot be read that way.
bool Row_scan::aim_by_rows(const Reference_run& reference) {
  joining.clear();
  if (!reference.may_join || begin >= below) return true;
  if (!reference.prune_by_x) return false;
  if (below_row - begin_row > k_max_rows) return false;
  for (int32_t row = begin_row; row < below_row; ++row) {
    if (!row_extents_ascend[row]) return false;
    if (!(reference.tolerance > std::fabs(runs[row_starts[row]].row - reference.row))) continue;
    const Range range = joining_range(row, reference);
    if (range.begin < range.end) joining.push_back(range);
  }
  return true;
}

// In a row whose extents ascend, the runs starting at or before the reference come
// first; those whose high end reaches it form their tail, because the test on the
// high end is monotone. The runs starting after it follow; those it reaches form
// their head, the test on their low end being monotone the other way.
Row_scan::Range Row_scan::joining_range(int32_t row, const Reference_run& reference) {
  const int32_t row_begin = row_starts[row];
  const int32_t row_end = row_starts[row + 1];
  const int32_t after = first_passing(row_begin, row_end, row_hints[row],
                                      [&](int32_t at) { return runs[at].lo > reference.lo; });
  row_hints[row] = after;
  const int32_t first = first_passing(row_begin, after, after - 1, [&](int32_t at) {
    return static_cast<double>(runs[at].hi - reference.lo) >= -reference.gap;
  });
  const int32_t end = first_passing(after, row_end, after, [&](int32_t at) {
    return !(static_cast<double>(reference.hi - runs[at].lo) >= -reference.gap);
  });
  return {first, end};
}

// The first position in [lo, hi) passing a test that fails and then passes for good
// (hi if none), galloping from a hint: successive references lie close together.
template <class Test>
int32_t Row_scan::first_passing(int32_t lo, int32_t hi, int32_t hint, const Test& test) {
  if (lo >= hi) return hi;
  int32_t fail = lo - 1;
  int32_t pass = hi;
  int32_t step = 1;
  const int32_t start = std::clamp(hint, lo, hi - 1);
  if (test(start)) {
    pass = start;
    for (int32_t at = start - 1; at > fail && test(at); at = pass - step) {
      pass = at;
      step *= 2;
    }
    fail = std::max(pass - step, fail);
  } else {
    fail = start;
    for (int32_t at = start + 1; at < pass && !test(at); at = fail + step) {
      fail = at;
      step *= 2;
    }
    pass = std::min(fail + step, pass);
  }
  while (pass - fail > 1) {
    const int32_t mid = fail + (pass - fail) / 2;
    if (test(mid))
      pass = mid;
    else
      fail = mid;
  }
  return pass;
}

}  // namespace plotsift
