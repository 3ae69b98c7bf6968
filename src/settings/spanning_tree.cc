#include "settings/spanning_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "kernel/union_find.h"
#include "settings/plane_distance.h"

namespace plotsift::settings {

namespace {

using raster::Pixel_box;

constexpr int k_leaf = 8;

// A strict order of edges (length, then the smaller index, then the larger) keeps every
// component's choice consistent, so Boruvka's rounds never close a cycle.
bool shorter(const Tree_edge& e, const Tree_edge& f) {
  if (e.length != f.length) return e.length < f.length;
  const int e0 = std::min(e.a, e.b);
  const int f0 = std::min(f.a, f.b);
  if (e0 != f0) return e0 < f0;
  return std::max(e.a, e.b) < std::max(f.a, f.b);
}

Pixel_box joined(const Pixel_box& a, const Pixel_box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

struct Node {
  Pixel_box bounds;
  int begin = 0;
  int end = 0;
  int low = -1;  // children, -1 for a leaf
  int high = -1;
  int component = -1;  // the one component of all its boxes, -1 when mixed
};

class Box_tree {
 public:
  explicit Box_tree(const std::vector<Pixel_box>& boxes) : boxes(boxes), order(boxes.size()) {
    std::iota(order.begin(), order.end(), 0);
    build(0, static_cast<int>(order.size()));
  }

  // Each node's component, -1 where its boxes are of several.
  void mark(const std::vector<int>& component_of) {
    for (std::size_t k = nodes.size(); k-- > 0;) {
      Node& n = nodes[k];
      if (n.low < 0) {
        n.component = component_of[order[n.begin]];
        for (int i = n.begin + 1; i < n.end && n.component >= 0; ++i) {
          if (component_of[order[i]] != n.component) n.component = -1;
        }
      } else {
        const int a = nodes[n.low].component;
        n.component = a == nodes[n.high].component ? a : -1;
      }
    }
  }

  // The shortest edge from box i to a box of another component, better than `best`.
  void nearest_other(int i, const std::vector<int>& component_of, Tree_edge& best) const {
    visit(0, i, component_of[i], component_of, best);
  }

 private:
  int build(int begin, int end) {
    const int at = static_cast<int>(nodes.size());
    nodes.push_back({});
    Pixel_box bounds = boxes[order[begin]];
    for (int i = begin + 1; i < end; ++i) bounds = joined(bounds, boxes[order[i]]);
    nodes[at].bounds = bounds;
    nodes[at].begin = begin;
    nodes[at].end = end;
    if (end - begin <= k_leaf) return at;
    // Split at the median centre along the longer side.
    const bool by_x = bounds.width() >= bounds.height();
    const int middle = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                     [&](int a, int b) {
                       const Pixel_box& p = boxes[a];
                       const Pixel_box& q = boxes[b];
                       const long long u = by_x ? p.x0 + p.x1 : p.y0 + p.y1;
                       const long long v = by_x ? q.x0 + q.x1 : q.y0 + q.y1;
                       return u != v ? u < v : a < b;
                     });
    const int low = build(begin, middle);
    const int high = build(middle, end);
    nodes[at].low = low;
    nodes[at].high = high;
    return at;
  }

  void visit(int k, int i, int own, const std::vector<int>& component_of, Tree_edge& best) const {
    const Node& n = nodes[k];
    if (n.component == own) return;
    if (box_gap(n.bounds, boxes[i]) > best.length) return;
    if (n.low < 0) {
      for (int m = n.begin; m < n.end; ++m) {
        const int j = order[m];
        if (component_of[j] == own) continue;
        const Tree_edge edge{i, j, box_gap(boxes[i], boxes[j])};
        if (shorter(edge, best)) best = edge;
      }
      return;
    }
    // The nearer child first, so the farther one is more often skipped.
    const double to_low = box_gap(nodes[n.low].bounds, boxes[i]);
    const double to_high = box_gap(nodes[n.high].bounds, boxes[i]);
    const int first = to_low <= to_high ? n.low : n.high;
    visit(first, i, own, component_of, best);
    visit(first == n.low ? n.high : n.low, i, own, component_of, best);
  }

  const std::vector<Pixel_box>& boxes;
  std::vector<int> order;
  std::vector<Node> nodes;
};

}  // namespace

double box_gap(const Pixel_box& a, const Pixel_box& b) {
  const int dx = std::max({0, a.x0 - b.x1, b.x0 - a.x1});
  const int dy = std::max({0, a.y0 - b.y1, b.y0 - a.y1});
  return plane_distance(static_cast<double>(dx), static_cast<double>(dy));
}

std::vector<Tree_edge> spanning_tree(const std::vector<Pixel_box>& boxes) {
  const int n = static_cast<int>(boxes.size());
  std::vector<Tree_edge> edges;
  if (n < 2) return edges;
  Box_tree tree(boxes);
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<int> component_of(parent);
  const Tree_edge none{-1, -1, std::numeric_limits<double>::infinity()};
  while (static_cast<int>(edges.size()) < n - 1) {
    tree.mark(component_of);
    std::vector<Tree_edge> cheapest(static_cast<std::size_t>(n), none);
    for (int i = 0; i < n; ++i) tree.nearest_other(i, component_of, cheapest[component_of[i]]);
    for (const Tree_edge& edge : cheapest) {
      if (edge.a < 0) continue;
      const int ra = kernel::root_of(parent, edge.a);
      const int rb = kernel::root_of(parent, edge.b);
      if (ra == rb) continue;
      parent[ra] = rb;
      edges.push_back(edge);
    }
    for (int i = 0; i < n; ++i) component_of[i] = kernel::root_of(parent, i);
  }
  std::sort(edges.begin(), edges.end(), shorter);
  return edges;
}

}  // namespace plotsift::settings
