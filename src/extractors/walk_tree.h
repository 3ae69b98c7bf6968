// A k-d tree with deletion over points of moderate, finite coordinates, for the
// nearest-neighbour walk. `nearest` lowers a running best (distance, index) pair to
// the smallest pair over the live points, comparing the exact computed distances
// distance(from, point) and, on equal distances, the input index; a subtree is skipped
// only when a conservative bound shows all its distances exceed the best distance.
// Building costs O(n log n) and about 50 bytes per point; a query is logarithmic on
// charts, a removal walks one leaf-to-root path.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Walk_tree {
 public:
  // Whether a point may enter the tree: finite, with squares of differences far
  // from overflow.
  static bool indexable(double x, double y);

  // Indexes the given points (input indexes into x and y, each indexable).
  Walk_tree(const Coordinates& x, const Coordinates& y, const std::vector<int32_t>& points);

  void remove(int32_t point);
  // From an indexed point, removed or not.
  void nearest(int32_t from, double& best_distance, int32_t& best_point) const;

 private:
  struct Entry {
    double x, y;
    int32_t point;
  };
  struct Node {
    double low_x, high_x, low_y, high_y;
    int32_t begin, end;
    int32_t left, right;
    int32_t parent;
    int32_t alive;
  };
  struct Query {
    double from_x, from_y;
    double best_distance;
    int32_t best_point;
    double prune_above;
  };

  int32_t build(int32_t begin, int32_t end, int32_t parent);
  int32_t split_at(int32_t begin, int32_t end, bool by_x, double value);
  void median_split(int32_t begin, int32_t middle, int32_t end, bool by_x);
  void search(int32_t node, double gap_squared, Query& query) const;
  static double gap_squared(const Node& node, double from_x, double from_y);
  static void bound(Query& query);

  std::vector<Entry> entries;
  std::vector<Entry> scratch;
  std::vector<char> alive;
  std::vector<int32_t> position_of;
  std::vector<int32_t> leaf_of;
  std::vector<Node> nodes;
};

}  // namespace plotsift
