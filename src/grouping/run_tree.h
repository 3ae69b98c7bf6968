// The remaining row runs arranged by where they lie, for the joins that the run index,
// arranged by input position, cannot find quickly: runs out of row order.
//
// In: the runs (input order, each with its row and its x extent rounded to 32-bit
// floats); only runs with a row and an extent can join, and only they are held.
// Out: the earliest remaining position in a range whose run joins a reference, decided
// by the literal join test; a subtree is skipped only when its bounds (the same bounds
// as the run index's) prove that none of its runs joins, or when its earliest remaining
// position is past the best found.
// Cost: O(r log r) to build (a k-d tree over row and low end, 8 runs a leaf, about 25
// bytes a run), O(log r) per removal; a query reads the leaves around the reference
// whose earliest remaining run could still come first: about k / 8 leaves for k
// remaining runs near enough to join, O(r) at worst.
#pragma once

#include <cstdint>
#include <vector>

#include "grouping/run_index.h"

namespace plotsift {

class Run_tree {
 public:
  // Holds the runs that remain in the index.
  Run_tree(const std::vector<Run>& runs, const Run_index& index);

  void remove(int32_t position);

  // Earliest remaining position in [from, until) that joins the reference, or until.
  int32_t first_join(int32_t from, int32_t until, const Reference_run& reference) const;

 private:
  struct Node {
    Run_bounds bounds;
    int32_t first_position;  // earliest and latest remaining position, -1 when none
    int32_t last_position;
    int32_t begin, end;  // its runs in `held`
    int32_t left, right, parent;
  };

  int32_t build(int32_t begin, int32_t end, int32_t parent);
  void refresh(int32_t node);
  void search(int32_t node, int32_t from, int32_t& best, const Reference_run& reference) const;

  const std::vector<Run>& runs;
  std::vector<int32_t> held;
  std::vector<char> alive;
  std::vector<int32_t> leaf_of;
  std::vector<Node> nodes;
};

}  // namespace plotsift
