#include "extractors/walk_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotsift {

namespace {

constexpr int32_t k_leaf_size = 16;
constexpr double k_largest_coordinate = 1e150;

// A point's computed distance is at least (1 - 4 ulp) times the true one, less about
// 3e-162 where squares underflow, and the squared gap of a box is computed within a
// few ulp plus one subnormal; the bound gives up far more than all of these.
constexpr double k_shrink = 1.0 - 0x1p-30;
constexpr double k_grow = 1.0 + 0x1p-30;
constexpr double k_distance_slack = 1e-160;
constexpr double k_square_slack = 1e-300;

}  // namespace

bool Walk_tree::indexable(double x, double y) {
  return std::fabs(x) <= k_largest_coordinate && std::fabs(y) <= k_largest_coordinate;
}

Walk_tree::Walk_tree(const Coordinates& x, const Coordinates& y, const std::vector<int32_t>& points)
    : alive(points.size(), 1), position_of(x.size(), -1), leaf_of(x.size(), -1) {
  entries.reserve(points.size());
  for (const int32_t p : points) entries.push_back({x[p], y[p], p});
  if (entries.empty()) return;
  nodes.reserve(4 * (entries.size() / k_leaf_size + 1));
  scratch.resize(entries.size());
  build(0, static_cast<int32_t>(entries.size()), -1);
  scratch = std::vector<Entry>();
  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
    position_of[entries[i].point] = i;
}

int32_t Walk_tree::build(int32_t begin, int32_t end, int32_t parent) {
  const auto id = static_cast<int32_t>(nodes.size());
  nodes.push_back({0, 0, 0, 0, begin, end, -1, -1, parent, end - begin});
  Node& node = nodes.back();
  node.low_x = node.high_x = entries[begin].x;
  node.low_y = node.high_y = entries[begin].y;
  for (int32_t i = begin + 1; i < end; ++i) {
    node.low_x = std::min(node.low_x, entries[i].x);
    node.high_x = std::max(node.high_x, entries[i].x);
    node.low_y = std::min(node.low_y, entries[i].y);
    node.high_y = std::max(node.high_y, entries[i].y);
  }
  if (end - begin <= k_leaf_size) {
    for (int32_t i = begin; i < end; ++i) leaf_of[entries[i].point] = id;
    return id;
  }
  const bool by_x = node.high_x - node.low_x >= node.high_y - node.low_y;
  const double middle_value = by_x ? node.low_x + (node.high_x - node.low_x) / 2
                                   : node.low_y + (node.high_y - node.low_y) / 2;
  int32_t middle = split_at(begin, end, by_x, middle_value);
  // A lopsided cut (an outlier, or identical points) falls back to the median.
  const int32_t least = (end - begin) / 8;
  if (middle - begin < least || end - middle < least) {
    middle = begin + (end - begin) / 2;
    median_split(begin, middle, end, by_x);
  }
  const int32_t left = build(begin, middle, id);
  const int32_t right = build(middle, end, id);
  nodes[id].left = left;
  nodes[id].right = right;
  return id;
}

// Points below the value first; one pass, without branches on the data.
int32_t Walk_tree::split_at(int32_t begin, int32_t end, bool by_x, double value) {
  int32_t low = begin;
  int32_t high = end - 1;
  for (int32_t i = begin; i < end; ++i) {
    const Entry& e = entries[i];
    const bool below = (by_x ? e.x : e.y) < value;
    scratch[below ? low : high] = e;
    low += below;
    high -= !below;
  }
  std::copy(scratch.begin() + begin, scratch.begin() + end, entries.begin() + begin);
  return low;
}

void Walk_tree::median_split(int32_t begin, int32_t middle, int32_t end, bool by_x) {
  const auto first = entries.begin() + begin;
  const auto last = entries.begin() + end;
  if (by_x)
    std::nth_element(first, entries.begin() + middle, last,
                     [](const Entry& a, const Entry& b) { return a.x < b.x; });
  else
    std::nth_element(first, entries.begin() + middle, last,
                     [](const Entry& a, const Entry& b) { return a.y < b.y; });
}

void Walk_tree::remove(int32_t point) {
  const int32_t position = position_of[point];
  if (position < 0 || !alive[position]) return;
  alive[position] = 0;
  for (int32_t id = leaf_of[point]; id >= 0; id = nodes[id].parent) --nodes[id].alive;
}

double Walk_tree::gap_squared(const Node& node, double from_x, double from_y) {
  const double gap_x = std::max(0.0, std::max(node.low_x - from_x, from_x - node.high_x));
  const double gap_y = std::max(0.0, std::max(node.low_y - from_y, from_y - node.high_y));
  return gap_x * gap_x + gap_y * gap_y;
}

// A box is skipped when its squared gap, shrunk, exceeds this: then every point in it
// has a computed distance above the best one.
void Walk_tree::bound(Query& query) {
  const double widest = query.best_distance + k_distance_slack;
  query.prune_above = widest * widest * k_grow + k_square_slack;
}

// Starts at the leaf of `from`, where the next point of a walk nearly always lies, and
// climbs: each level's other subtree is searched only if its box can beat the best.
void Walk_tree::nearest(int32_t from, double& best_distance, int32_t& best_point) const {
  const Entry& origin = entries[position_of[from]];
  Query query{origin.x, origin.y, best_distance, best_point, 0};
  bound(query);
  int32_t child = leaf_of[from];
  search(child, gap_squared(nodes[child], query.from_x, query.from_y), query);
  for (int32_t id = nodes[child].parent; id >= 0; child = id, id = nodes[id].parent) {
    const int32_t other = nodes[id].left == child ? nodes[id].right : nodes[id].left;
    search(other, gap_squared(nodes[other], query.from_x, query.from_y), query);
  }
  best_distance = query.best_distance;
  best_point = query.best_point;
}

void Walk_tree::search(int32_t id, double gap, Query& query) const {
  const Node& node = nodes[id];
  if (node.alive == 0 || gap * k_shrink > query.prune_above) return;
  if (node.left < 0) {
    for (int32_t i = node.begin; i < node.end; ++i) {
      if (!alive[i]) continue;
      const double d = distance(query.from_x, query.from_y, entries[i].x, entries[i].y);
      if (d < query.best_distance ||
          (d == query.best_distance && entries[i].point < query.best_point)) {
        query.best_distance = d;
        query.best_point = entries[i].point;
        bound(query);
      }
    }
    return;
  }
  int32_t near = node.left;
  int32_t far = node.right;
  double near_gap = gap_squared(nodes[near], query.from_x, query.from_y);
  double far_gap = gap_squared(nodes[far], query.from_x, query.from_y);
  if (far_gap < near_gap) {
    std::swap(near, far);
    std::swap(near_gap, far_gap);
  }
  search(near, near_gap, query);
  search(far, far_gap, query);
}

}  // namespace plotsift
