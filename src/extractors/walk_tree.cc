#include "extractors/walk_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotsift {

namespace {

constexpr int32_t k_leaf_size = 8;
constexpr double k_largest_coordinate = 1e150;

// The computed distance of a point in a box is at least (1 - 4 ulp) times the true
// one, less about 3e-162 when squares underflow; the bound gives up more than both.
constexpr double k_bound_shrink = 1.0 - 0x1p-30;
constexpr double k_bound_slack = 1e-160;

}  // namespace

bool Walk_tree::indexable(double x, double y) {
  return std::fabs(x) <= k_largest_coordinate && std::fabs(y) <= k_largest_coordinate;
}

Walk_tree::Walk_tree(const Coordinates& x_in, const Coordinates& y_in,
                     std::vector<int32_t> points)
    : x(x_in), y(y_in), order(std::move(points)), leaf_of(x_in.size(), -1),
      alive(x_in.size(), 0) {
  for (const int32_t p : order) alive[p] = 1;
  if (order.empty()) return;
  nodes.reserve(4 * (order.size() / k_leaf_size + 1));
  build(0, static_cast<int32_t>(order.size()), -1);
}

int32_t Walk_tree::build(int32_t begin, int32_t end, int32_t parent) {
  const auto id = static_cast<int32_t>(nodes.size());
  Node node{x[order[begin]], x[order[begin]], y[order[begin]], y[order[begin]],
            begin, end, -1, -1, parent, end - begin};
  for (int32_t i = begin + 1; i < end; ++i) {
    node.low_x = std::min(node.low_x, x[order[i]]);
    node.high_x = std::max(node.high_x, x[order[i]]);
    node.low_y = std::min(node.low_y, y[order[i]]);
    node.high_y = std::max(node.high_y, y[order[i]]);
  }
  nodes.push_back(node);
  if (end - begin <= k_leaf_size) {
    for (int32_t i = begin; i < end; ++i) leaf_of[order[i]] = id;
    return id;
  }
  const Coordinates& axis = node.high_x - node.low_x >= node.high_y - node.low_y ? x : y;
  const int32_t middle = begin + (end - begin) / 2;
  std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                   [&axis](int32_t a, int32_t b) { return axis[a] < axis[b]; });
  const int32_t left = build(begin, middle, id);
  const int32_t right = build(middle, end, id);
  nodes[id].left = left;
  nodes[id].right = right;
  return id;
}

void Walk_tree::remove(int32_t point) {
  if (!alive[point]) return;
  alive[point] = 0;
  for (int32_t id = leaf_of[point]; id >= 0; id = nodes[id].parent) --nodes[id].alive;
}

void Walk_tree::nearest(double from_x, double from_y, double& best_distance,
                        int32_t& best_point) const {
  if (!nodes.empty()) search(0, from_x, from_y, best_distance, best_point);
}

double Walk_tree::lower_bound(const Node& node, double from_x, double from_y) const {
  const double gap_x = std::max({0.0, node.low_x - from_x, from_x - node.high_x});
  const double gap_y = std::max({0.0, node.low_y - from_y, from_y - node.high_y});
  return std::sqrt(gap_x * gap_x + gap_y * gap_y) * k_bound_shrink - k_bound_slack;
}

void Walk_tree::search(int32_t id, double from_x, double from_y, double& best_distance,
                       int32_t& best_point) const {
  const Node& node = nodes[id];
  if (node.alive == 0 || lower_bound(node, from_x, from_y) > best_distance) return;
  if (node.left < 0) {
    for (int32_t i = node.begin; i < node.end; ++i) {
      const int32_t p = order[i];
      if (!alive[p]) continue;
      const double d = distance(from_x, from_y, x[p], y[p]);
      if (d < best_distance || (d == best_distance && p < best_point)) {
        best_distance = d;
        best_point = p;
      }
    }
    return;
  }
  int32_t near = node.left;
  int32_t far = node.right;
  if (lower_bound(nodes[far], from_x, from_y) < lower_bound(nodes[near], from_x, from_y))
    std::swap(near, far);
  search(near, from_x, from_y, best_distance, best_point);
  search(far, from_x, from_y, best_distance, best_point);
}

}  // namespace plotsift
