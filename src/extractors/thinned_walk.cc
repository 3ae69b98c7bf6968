#include "extractors/thinned_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "extractors/walk_tree.h"

namespace plotsift {

namespace {

// Beyond this many points outside the tree, every step is a plain scan.
constexpr std::size_t k_most_outsiders = 64;

// Every d-th visit is kept; 0 for a selector that keeps nothing. 0.054 keeps every
// eighth visit like 0.053, not every sixteenth: the reference algorithm maps both to 8,
// and results never change.
int32_t keep_divisor(double selector) {
  if (selector == 0.05) return 1;
  if (selector == 0.051) return 2;
  if (selector == 0.052) return 4;
  if (selector == 0.053) return 8;
  if (selector == 0.054) return 8;
  if (selector == 0.055) return 16;
  return 0;
}

// The unvisited points in input order, with the tree over the indexable ones and a
// short list of the others.
class Nearest_walk {
 public:
  Nearest_walk(const Coordinates& x_in, const Coordinates& y_in) : x(x_in), y(y_in) {
    const auto n = static_cast<int32_t>(x.size());
    next.resize(n);
    previous.resize(n);
    std::vector<int32_t> indexed;
    for (int32_t i = 0; i < n; ++i) {
      next[i] = i + 1 < n ? i + 1 : -1;
      previous[i] = i - 1;
      (Walk_tree::indexable(x[i], y[i]) ? indexed : outsiders).push_back(i);
    }
    if (outsiders.size() <= k_most_outsiders) tree.emplace(x, y, indexed);
  }

  void visit(int32_t point) {
    if (previous[point] >= 0)
      next[previous[point]] = next[point];
    else
      first = next[point];
    if (next[point] >= 0) previous[next[point]] = previous[point];
    if (!tree) return;
    tree->remove(point);
    const auto outsider = std::find(outsiders.begin(), outsiders.end(), point);
    if (outsider != outsiders.end()) outsiders.erase(outsider);
  }

  // The next point of the walk from `current`, which is already visited.
  int32_t step_from(int32_t current) const {
    if (!tree || !Walk_tree::indexable(x[current], y[current])) return scan_from(current);
    double best_distance = distance(x[current], y[current], x[first], y[first]);
    int32_t best_point = first;
    if (std::isnan(best_distance)) return first;
    for (const int32_t p : outsiders) {
      const double d = distance(x[current], y[current], x[p], y[p]);
      if (d < best_distance || (d == best_distance && p < best_point)) {
        best_distance = d;
        best_point = p;
      }
    }
    tree->nearest(current, best_distance, best_point);
    return best_point;
  }

 private:
  // The first strictly smallest distance in input order; a NaN first distance stays.
  int32_t scan_from(int32_t current) const {
    double best_distance = distance(x[current], y[current], x[first], y[first]);
    int32_t best_point = first;
    for (int32_t p = next[first]; p >= 0; p = next[p]) {
      const double d = distance(x[current], y[current], x[p], y[p]);
      if (d < best_distance) {
        best_distance = d;
        best_point = p;
      }
    }
    return best_point;
  }

  const Coordinates& x;
  const Coordinates& y;
  std::vector<int32_t> next;
  std::vector<int32_t> previous;
  int32_t first = 0;
  std::vector<int32_t> outsiders;
  std::optional<Walk_tree> tree;
};

}  // namespace

Groups thinned_walk(const Coordinates& x, const Coordinates& y, double selector) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return {Group_of_arrays(Coordinates{std::numeric_limits<double>::quiet_NaN()})};
  const int32_t divisor = keep_divisor(selector);
  if (divisor == 0) return {Group_of_arrays(Coordinates{}), Group_of_arrays(Coordinates{})};
  Coordinates kept_x;
  Coordinates kept_y;
  Nearest_walk walk(x, y);
  int32_t current = 0;
  walk.visit(current);
  for (int32_t v = 0; v < n; ++v) {
    if (v % divisor == 0) {
      kept_x.push_back(x[current]);
      kept_y.push_back(y[current]);
    }
    if (v + 1 == n) break;
    current = walk.step_from(current);
    walk.visit(current);
  }
  return {Group_of_arrays(std::move(kept_x)), Group_of_arrays(std::move(kept_y))};
}

}  // namespace plotsift
