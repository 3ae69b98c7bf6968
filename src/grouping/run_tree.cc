/*
 * Finds the earliest remaining run in a range of input positions that joins a reference, using a
 * binary tree split by where runs lie. Building reorders `held` so that each node owns one slice
 * of it, then fills bounds and position extremes from the leaves up. A search skips subtrees by
 * those summaries, so every removal must refresh the path from leaf to root. The index is
 * consulted only during construction; later removals have to be passed to this tree as well.
 */
#include "grouping/run_tree.h"

#include <algorithm>
#include <cmath>

namespace plotsift {

namespace {

constexpr int32_t k_leaf_size = 8;

}  // namespace

Run_tree::Run_tree(const std::vector<Run>& all_runs, const Run_index& index)
    : runs(all_runs), alive(all_runs.size(), 0), leaf_of(all_runs.size(), -1) {
  for (int32_t i = 0; i < static_cast<int32_t>(runs.size()); ++i) {
    const Run& run = runs[i];
    // Runs with a NaN can never join, and NaN keys would break the ordering that the median split
    // relies on.
    if (!index.remaining(i) || std::isnan(run.row) || std::isnan(run.lo) || std::isnan(run.hi))
      continue;
    held.push_back(i);
    alive[i] = 1;
  }
  if (held.empty()) return;
  nodes.reserve(2 * (held.size() / k_leaf_size + 1));
  build(0, static_cast<int32_t>(held.size()), -1);
}

// Leaves of neighbouring runs: each level halves its runs at the median of the row or of
// the low end, whichever spreads wider.
int32_t Run_tree::build(int32_t begin, int32_t end, int32_t parent) {
  const auto id = static_cast<int32_t>(nodes.size());
  nodes.push_back({Run_bounds::empty(), -1, -1, begin, end, -1, -1, parent});
  if (end - begin <= k_leaf_size) {
    for (int32_t k = begin; k < end; ++k) leaf_of[held[k]] = id;
    refresh(id);
    return id;
  }
  double min_row = runs[held[begin]].row, max_row = min_row;
  float min_lo = runs[held[begin]].lo, max_lo = min_lo;
  for (int32_t k = begin + 1; k < end; ++k) {
    const Run& run = runs[held[k]];
    min_row = std::min(min_row, run.row);
    max_row = std::max(max_row, run.row);
    min_lo = std::min(min_lo, run.lo);
    max_lo = std::max(max_lo, run.lo);
  }
  const bool by_row = max_row - min_row >= static_cast<double>(max_lo) - min_lo;
  // Halving by count ends the recursion even when all keys are equal: 9 runs split into 4 and 5.
  const int32_t middle = begin + (end - begin) / 2;
  std::nth_element(held.begin() + begin, held.begin() + middle, held.begin() + end,
                   [&](int32_t a, int32_t b) {
                     return by_row ? runs[a].row < runs[b].row : runs[a].lo < runs[b].lo;
                   });
  const int32_t left = build(begin, middle, id);
  const int32_t right = build(middle, end, id);
  // The node is indexed afresh because the recursive calls may reallocate `nodes`: 36 runs reserve
  // 10 nodes but build 15.
  nodes[id].left = left;
  nodes[id].right = right;
  refresh(id);
  return id;
}

// Bounds and earliest and latest positions over the node's remaining runs.
void Run_tree::refresh(int32_t id) {
  Node& node = nodes[id];
  if (node.left < 0) {
    node.bounds = Run_bounds::empty();
    node.first_position = node.last_position = -1;
    for (int32_t k = node.begin; k < node.end; ++k) {
      const int32_t position = held[k];
      if (!alive[position]) continue;
      node.bounds = Run_bounds::merge(node.bounds, Run_bounds::of(runs[position]));
      if (node.first_position < 0 || position < node.first_position) node.first_position = position;
      node.last_position = std::max(node.last_position, position);
    }
    return;
  }
  const Node& a = nodes[node.left];
  const Node& b = nodes[node.right];
  node.bounds = Run_bounds::merge(a.bounds, b.bounds);
  // -1 marks a child with nothing left, so the larger value is the other child's position: -1 and
  // 12 give 12.
  if (a.first_position < 0 || b.first_position < 0)
    node.first_position = std::max(a.first_position, b.first_position);
  else
    node.first_position = std::min(a.first_position, b.first_position);
  node.last_position = std::max(a.last_position, b.last_position);
}

void Run_tree::remove(int32_t position) {
  // Also covers runs never held, whose `leaf_of` is -1.
  if (!alive[position]) return;
  alive[position] = 0;
  for (int32_t id = leaf_of[position]; id >= 0; id = nodes[id].parent) refresh(id);
}

int32_t Run_tree::first_join(int32_t from, int32_t until, const Reference_run& reference) const {
  // `until` doubles as the exclusive limit and the answer when nothing joins.
  int32_t best = until;
  if (!nodes.empty() && reference.may_join) search(0, from, best, reference);
  return best;
}

// Depth first, the child with the earlier remaining run first, so that `best` soon
// prunes the rest.
void Run_tree::search(int32_t id, int32_t from, int32_t& best,
                      const Reference_run& reference) const {
  const Node& node = nodes[id];
  // With `from` 20 and `best` 35, nodes spanning 3 to 19 or 36 to 50 are skipped.
  if (node.first_position < 0 || node.first_position >= best || node.last_position < from ||
      !node.bounds.may_join(reference))
    return;
  if (node.left < 0) {
    for (int32_t k = node.begin; k < node.end; ++k) {
      const int32_t position = held[k];
      // `held` is not in input order within a leaf, so a hit only lowers `best` and the reading
      // goes on.
      if (alive[position] && position >= from && position < best &&
          joins(runs[position], reference))
        best = position;
    }
    return;
  }
  int32_t first = node.left;
  int32_t second = node.right;
  // Without the sign tests an emptied child's -1 would count as earliest.
  if (nodes[second].first_position >= 0 &&
      (nodes[first].first_position < 0 ||
       nodes[second].first_position < nodes[first].first_position))
    std::swap(first, second);
  search(first, from, best, reference);
  search(second, from, best, reference);
}

}  // namespace plotsift
