#include "extractors/cluster_algm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "extractors/cluster_grid.h"
#include "kernel/numeric.h"

namespace plotsift {

namespace {

constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

void scan_members(const Coordinates& x, const Coordinates& y, double radius, int32_t seed,
                  const std::vector<char>& taken, std::vector<int32_t>& members) {
  const auto n = static_cast<int32_t>(x.size());
  for (int32_t i = seed; i < n; ++i)
    if (!taken[i] && radius > distance(x[seed], y[seed], x[i], y[i])) members.push_back(i);
}

}  // namespace

Cluster_algm::Cluster_algm(const Coordinates& x, const Coordinates& y, double fraction_in)
    : fraction(fraction_in) {
  const auto n = static_cast<int32_t>(x.size());
  const double radius = cluster_radius(x, y, n);
  if (n == 0) return;
  // Not even the seed, at distance 0, is nearer than such a radius.
  if (!(radius > 0)) {
    x_centroids.assign(n, k_nan);
    y_centroids.assign(n, k_nan);
    return;
  }
  run_passes(x, y, radius);
}

// Only the k smallest distances count, and they are summed in ascending order.
double Cluster_algm::cluster_radius(const Coordinates& x, const Coordinates& y, int32_t n) const {
  if (n <= 1) return k_nan;
  Coordinates dists(n - 1);
  for (int32_t i = 1; i < n; ++i) dists[i - 1] = distance(x[0], y[0], x[i], y[i]);
  const int32_t m = n - 1;
  const int32_t k = to_int32(std::ceil(static_cast<double>(m) * fraction));
  if (k <= 0) return k_nan;
  const int32_t count = std::min(k, m);
  std::nth_element(dists.begin(), dists.begin() + (count - 1), dists.end(), less_nan_last);
  std::sort(dists.begin(), dists.begin() + (count - 1), less_nan_last);
  return average_of_numbers(dists.data(), count);
}

void Cluster_algm::run_passes(const Coordinates& x, const Coordinates& y, double radius) {
  const auto n = static_cast<int32_t>(x.size());
  std::optional<Cluster_grid> grid;
  if (Cluster_grid::usable(x, y, radius)) grid.emplace(x, y, radius);
  std::vector<char> taken(n, 0);
  std::vector<int32_t> members;
  Coordinates member_x;
  Coordinates member_y;
  int32_t passes = 0;
  for (int32_t seed = 0; seed < n; ++seed) {
    if (taken[seed]) continue;
    members.clear();
    // A non-finite seed is at NaN from itself and at least inf from the others.
    if (std::isfinite(x[seed]) && std::isfinite(y[seed])) {
      if (grid)
        grid->take(x[seed], y[seed], members);
      else
        scan_members(x, y, radius, seed, taken, members);
    }
    if (members.empty()) {
      x_centroids.insert(x_centroids.end(), n - passes, k_nan);
      y_centroids.insert(y_centroids.end(), n - passes, k_nan);
      return;
    }
    std::sort(members.begin(), members.end());
    for (const int32_t i : members) taken[i] = 1;
    append_centroid(x, y, members, member_x, member_y);
    ++passes;
  }
}

// Members in input order, so the sums run in the same order as the literal passes.
void Cluster_algm::append_centroid(const Coordinates& x, const Coordinates& y,
                                   const std::vector<int32_t>& members, Coordinates& member_x,
                                   Coordinates& member_y) {
  member_x.clear();
  member_y.clear();
  for (const int32_t i : members) {
    member_x.push_back(x[i]);
    member_y.push_back(y[i]);
  }
  x_centroids.push_back(average_of_numbers(member_x));
  y_centroids.push_back(average_of_numbers(member_y));
}

}  // namespace plotsift
