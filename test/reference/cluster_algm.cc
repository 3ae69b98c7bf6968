/*
 * Replaces a point list by cluster centroids: each pass collects the points whose array_distances
 * value is below a fixed radius, averages them and removes them. The radius comes from
 * cluster_radius, which reads the member lists and so has to run before the first removal.
 */
#include "reference/cluster_algm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/numeric.h"

namespace plotsift::reference {

double Cluster_algm::cluster_radius(int32_t n) {
  Coordinates dists;
  for (int32_t i = 1; i < n; ++i) dists.push_back(distance(x[0], y[0], x[i], y[i]));
  std::sort(dists.begin(), dists.end(), less_nan_last);
  const auto m = static_cast<int32_t>(dists.size());
  // With 50 distances and fraction 0.05, 2.5 rounds up to 3, so the radius is the mean of the
  // first three sorted distances.
  int32_t k = to_int32(std::ceil(static_cast<double>(m) * fraction));
  if (k <= 0) return average_of_numbers(Coordinates{});
  if (k > m) k = m;
  return average_of_numbers(Coordinates(dists.begin(), dists.begin() + k));
}

Cluster_algm::Cluster_algm(Coordinates x_in, Coordinates y_in, double fraction_in)
    : x(x_in), y(y_in), fraction(fraction_in) {
  const auto n = static_cast<int32_t>(x.size());
  const double radius = cluster_radius(n);
  if (n == 0) return;
  int32_t t = 0;
  while (true) {
    const Coordinates d = array_distances(x, y);
    Coordinates cluster_x;
    Coordinates cluster_y;
    std::vector<int32_t> members;
    for (int32_t i = 0; i < static_cast<int32_t>(d.size()); ++i) {
      if (radius > d[i]) {
        cluster_x.push_back(x[i]);
        cluster_y.push_back(y[i]);
        members.push_back(i);
      }
    }
    for (int32_t j = 0; j < static_cast<int32_t>(members.size()); ++j) {
      // Each erase moves the later entries down by one: members 0, 2, 5 are erased at 0, 1, 3.
      x.erase(x.begin() + (members[j] - j));
      y.erase(y.begin() + (members[j] - j));
    }
    x_centroids.push_back(average_of_numbers(cluster_x));
    y_centroids.push_back(average_of_numbers(cluster_y));
    if (x.empty()) return;
    t = t + 1;
    // A pass with no distance below the radius removes nothing; the cap of n passes ends the loop
    // then.
    if (t == n) return;
  }
}

}  // namespace plotsift::reference
