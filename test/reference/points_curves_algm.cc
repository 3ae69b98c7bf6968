/*
 * Separates pixel groups into markers and curves. A group that passes the solid check becomes one
 * mean point; the pixels of the others are pooled, reduced to cluster centroids and thinned by the
 * point_density walk. The constructor has to set the groups and group_count before it calls
 * points_curves. The combined lists hold the markers in group order, then the final curve points.
 */
#include "reference/points_curves_algm.h"

#include <cmath>

#include "kernel/numeric.h"
#include "reference/cluster_algm.h"
#include "reference/fission_algm.h"
#include "reference/horizontal_grouping_algm.h"
#include "reference/point_density.h"

namespace plotsift::reference {

bool check_solid_filled(Coordinates x, Coordinates y, double size) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return false;
  double x_min = x[0];
  double x_max = x[0];
  double y_min = y[0];
  double y_max = y[0];
  for (int32_t i = 1; i < n; ++i) {
    if (x[i] < x_min) x_min = x[i];
    if (x[i] > x_max) x_max = x[i];
    if (y[i] < y_min) y_min = y[i];
    if (y[i] > y_max) y_max = y[i];
  }
  // These count size steps between the outermost coordinates, not pixels: a 5 by 5 block with size
  // 1 gives 4 by 4 and a fill of 25 / 16.
  const int32_t X = to_int32(std::ceil((x_max - x_min) / size));
  const int32_t Y = to_int32(std::ceil((y_max - y_min) / size));
  const float a = to_float32(static_cast<double>(Y) / static_cast<double>(X));
  const float b = to_float32(static_cast<double>(X) / static_cast<double>(Y));
  // The product of two 32-bit counts may not fit in 32 bits, so it is formed in 64.
  const int64_t XY = static_cast<int64_t>(X) * static_cast<int64_t>(Y);
  const float fill = to_float32(static_cast<double>(n) / static_cast<double>(XY));
  // A single column or row may be just under 4 times as long as wide, anything thicker just under
  // 2: X 1 with Y 3 goes on to the fill test, X 2 with Y 4 is rejected.
  if (X == 1 && a >= 4.0) return false;
  if (Y == 1 && b >= 4.0) return false;
  if (X >= 2 && a >= 2.0) return false;
  if (Y >= 2 && b >= 2.0) return false;
  if (static_cast<double>(fill) > 0.65) return true;
  // Up to three pixels that met the limits above count as solid however sparse they are.
  if (n <= 3) return true;
  return false;
}

Points_curves_algm::Points_curves_algm(Coordinates x_in, Coordinates y_in, double size_in,
                                       std::string method, double fraction_in)
    : x(x_in), y(y_in), size(size_in), fraction(fraction_in) {
  if (method == "fission") {
    const Fission_algm grouping(x, y, size);
    x_groups = grouping.x_groups_func();
    y_groups = grouping.y_groups_func();
  } else {
    const Horizontal_grouping_algm grouping(x, y, size);
    x_groups = grouping.x_groups_func();
    y_groups = grouping.y_groups_func();
  }
  group_count = static_cast<int32_t>(x_groups.size());
  points_curves();
}

// Appends to the member lists, so a second call would add the markers again.
void Points_curves_algm::points_curves() {
  for (int32_t i = 0; i < group_count; ++i) {
    const Coordinates gx = x_groups[i].array();
    const Coordinates gy = y_groups[i].array();
    if (check_solid_filled(gx, gy, size)) {
      const double mx = average_of_numbers(gx);
      const double my = average_of_numbers(gy);
      x_points.push_back(mx);
      x_points_curves.push_back(mx);
      y_points.push_back(my);
      y_points_curves.push_back(my);
    } else {
      for (const double v : gx) x_curves.push_back(v);
      for (const double v : gy) y_curves.push_back(v);
    }
  }
  // Leaving here keeps point_density from being given an empty list, for which pd[1] would not
  // exist.
  if (x_curves.empty()) return;
  // fraction is used twice: here as the share of distances behind the cluster radius, and below as
  // the exact-match selector of the thinning. A value that keeps does not list leaves the curves
  // empty.
  const Cluster_algm clusters(x_curves, y_curves, fraction);
  x_curves = clusters.arr_x_centroid();
  y_curves = clusters.arr_y_centroid();
  const Groups pd = point_density(x_curves, y_curves, fraction);
  x_curves = pd[0].array();
  y_curves = pd[1].array();
  for (const double v : x_curves) x_points_curves.push_back(v);
  for (const double v : y_curves) y_points_curves.push_back(v);
}

}  // namespace plotsift::reference
