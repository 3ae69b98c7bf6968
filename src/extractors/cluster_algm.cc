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

int32_t scan_members(const Coordinates& x, const Coordinates& y, double radius, int32_t seed,
                     int32_t label, std::vector<int32_t>& labels) {
  const auto n = static_cast<int32_t>(x.size());
  int32_t taken = 0;
  for (int32_t i = seed; i < n; ++i) {
    if (labels[i] < 0 && radius > distance(x[seed], y[seed], x[i], y[i])) {
      labels[i] = label;
      ++taken;
    }
  }
  return taken;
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

// Only the k smallest distances count, and they are summed in ascending order. A distance
// is never -0, so equal keys are equal bits and any order among them sums the same.
double Cluster_algm::cluster_radius(const Coordinates& x, const Coordinates& y, int32_t n) const {
  if (n <= 1) return k_nan;
  Coordinates dists(n - 1);
  for (int32_t i = 1; i < n; ++i) dists[i - 1] = distance(x[0], y[0], x[i], y[i]);
  const int32_t m = n - 1;
  const int32_t k = to_int32(std::ceil(static_cast<double>(m) * fraction));
  if (k <= 0) return k_nan;
  const int32_t count = std::min(k, m);
  // NaN sorts after every number: once one is among the k smallest, the mean is NaN.
  const auto numbers_end =
      std::partition(dists.begin(), dists.end(), [](double d) { return !std::isnan(d); });
  if (numbers_end - dists.begin() < count) return k_nan;
  std::nth_element(dists.begin(), dists.begin() + (count - 1), numbers_end);
  std::sort(dists.begin(), dists.begin() + (count - 1));
  return average_of_numbers(dists.data(), count);
}

void Cluster_algm::run_passes(const Coordinates& x, const Coordinates& y, double radius) {
  const auto n = static_cast<int32_t>(x.size());
  std::optional<Cluster_grid> grid;
  const Cluster_grid::Extent extent = Cluster_grid::finite_extent(x, y);
  if (Cluster_grid::usable(extent, radius)) grid.emplace(x, y, radius, extent);
  std::vector<int32_t> labels(n, -1);
  int32_t passes = 0;
  bool stuck = false;
  for (int32_t seed = 0; seed < n && !stuck; ++seed) {
    if (labels[seed] >= 0) continue;
    int32_t taken = 0;
    // A non-finite seed is at NaN from itself and at least inf from the others.
    if (std::isfinite(x[seed]) && std::isfinite(y[seed]))
      taken = grid ? grid->take(x[seed], y[seed], passes, labels)
                   : scan_members(x, y, radius, seed, passes, labels);
    if (taken == 0)
      stuck = true;
    else
      ++passes;
  }
  grid.reset();
  x_centroids.reserve(stuck ? n : passes);
  y_centroids.reserve(stuck ? n : passes);
  append_centroids(x, y, labels, passes);
  if (stuck) {
    x_centroids.insert(x_centroids.end(), n - passes, k_nan);
    y_centroids.insert(y_centroids.end(), n - passes, k_nan);
  }
}

// One pass in input order adds every member to its cluster's sums: within a cluster the
// additions run in input order from 0.0, as the mean of the gathered members does.
void Cluster_algm::append_centroids(const Coordinates& x, const Coordinates& y,
                                    const std::vector<int32_t>& labels, int32_t passes) {
  Coordinates sum_x(passes, 0.0);
  Coordinates sum_y(passes, 0.0);
  std::vector<int32_t> counts(passes, 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int32_t c = labels[i];
    if (c < 0) continue;
    sum_x[c] += x[i];
    sum_y[c] += y[i];
    ++counts[c];
  }
  for (int32_t c = 0; c < passes; ++c) {
    x_centroids.push_back(sum_x[c] / static_cast<double>(counts[c]));
    y_centroids.push_back(sum_y[c] / static_cast<double>(counts[c]));
  }
}

}  // namespace plotsift
