#include "grouping/sorted_pixels.h"

#include <algorithm>
#include <cmath>

#include "grouping/query_box.h"

namespace plotsift {

Sorted_pixels::Sorted_pixels(const Coordinates& x_in, const Coordinates& y_in, double side_in)
    : x(x_in), y(y_in), side(side_in), taken(x_in.size(), 0) {
  const auto n = static_cast<int32_t>(x.size());
  // No box holds a pixel with a NaN coordinate, and without NaN the order is strict weak.
  // Sorted by x alone, the other keys carried along, and then each run of equal x (mostly
  // of one entry) by y and input position: cheaper than one sort by all three keys.
  struct Entry {
    double x;
    double y;
    int32_t pixel;
  };
  std::vector<Entry> entries;
  entries.reserve(x.size());
  for (int32_t i = 0; i < n; ++i)
    if (!std::isnan(x[i]) && !std::isnan(y[i])) entries.push_back({x[i], y[i], i});
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.x < b.x; });
  for (auto run = entries.begin(); run != entries.end();) {
    const auto run_end =
        std::find_if(run + 1, entries.end(), [run](const Entry& e) { return e.x != run->x; });
    if (run_end - run > 1)
      std::sort(run, run_end, [](const Entry& a, const Entry& b) {
        if (a.y != b.y) return a.y < b.y;
        return a.pixel < b.pixel;
      });
    run = run_end;
  }
  order.reserve(entries.size());
  sorted_x.reserve(entries.size());
  sorted_y.reserve(entries.size());
  for (const Entry& entry : entries) {
    order.push_back(entry.pixel);
    sorted_x.push_back(entry.x);
    sorted_y.push_back(entry.y);
  }
  free_entries = static_cast<int32_t>(entries.size());
  skip.resize(order.size() + 1);
  for (std::size_t e = 0; e < skip.size(); ++e) skip[e] = static_cast<int32_t>(e);
}

// Breadth first: members are queried in the order they joined, which is the order of
// the waves and of the frontier inside each wave; each query's finds are merged back into
// input order, the order of the free pixels, from their runs of equal coordinates.
bool Sorted_pixels::take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y) {
  if (taken[seed]) return false;
  taken[seed] = 1;
  if (!std::isnan(x[seed]) && !std::isnan(y[seed])) --free_entries;
  growing.assign(1, seed);
  for (std::size_t next = 0; next < growing.size(); ++next) {
    const std::size_t first_found = growing.size();
    take_neighbours(growing[next]);
    merge_finds(growing, first_found);
  }
  group_x.resize(growing.size());
  group_y.resize(growing.size());
  for (std::size_t k = 0; k < growing.size(); ++k) {
    group_x[k] = x[growing[k]];
    group_y[k] = y[growing[k]];
  }
  return true;
}

int32_t Sorted_pixels::next_free(int32_t entry) {
  while (skip[entry] != entry) {
    skip[entry] = skip[skip[entry]];
    entry = skip[entry];
  }
  return entry;
}

// The end of the run of equal x from entry `run`, galloping: runs are mostly short.
int32_t Sorted_pixels::end_of_run(int32_t run, int32_t range_end) const {
  const double value = sorted_x[run];
  int32_t low = run;
  int32_t step = 1;
  while (low + step < range_end && sorted_x[low + step] == value) {
    low += step;
    step *= 2;
  }
  const auto from = sorted_x.begin() + low + 1;
  const auto to = sorted_x.begin() + std::min(low + step, range_end);
  return static_cast<int32_t>(std::upper_bound(from, to, value) - sorted_x.begin());
}

// Once every pixel is taken no query can find one, so the rest of the group's queries
// cost nothing.
void Sorted_pixels::take_neighbours(int32_t pixel) {
  const Query_box box(x[pixel], y[pixel], side);
  if (free_entries == 0 || !box.can_hold_points()) return;
  const auto xs_begin = sorted_x.begin();
  const auto ys_begin = sorted_y.begin();
  const auto range_begin =
      static_cast<int32_t>(std::lower_bound(xs_begin, sorted_x.end(), box.x_low) - xs_begin);
  const auto range_end =
      static_cast<int32_t>(std::upper_bound(xs_begin, sorted_x.end(), box.x_high) - xs_begin);
  for (int32_t run = next_free(range_begin); run < range_end;) {
    const int32_t run_end = end_of_run(run, range_end);
    const auto low = static_cast<int32_t>(
        std::lower_bound(ys_begin + run, ys_begin + run_end, box.y_low) - ys_begin);
    for (int32_t e = next_free(low); e < run_end && sorted_y[e] <= box.y_high;
         e = next_free(e + 1)) {
      const int32_t candidate = order[e];
      if (taken[candidate]) {
        skip[e] = e + 1;
      } else if (box.contains(sorted_x[e], sorted_y[e])) {
        taken[candidate] = 1;
        --free_entries;
        growing.push_back(candidate);
        skip[e] = e + 1;
      }
    }
    run = next_free(run_end);
  }
}

}  // namespace plotsift
