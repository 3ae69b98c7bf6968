#include "extractors/points_curves_algm.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "extractors/cluster_algm.h"
#include "extractors/thinned_walk.h"
#include "grouping/group_by_method.h"
#include "kernel/numeric.h"

namespace plotsift {

bool check_solid_filled(const Coordinates& x, const Coordinates& y, double size) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return false;
  const int32_t cells_x =
      to_int32(std::ceil((first_max(x.data(), n) - first_min(x.data(), n)) / size));
  const int32_t cells_y =
      to_int32(std::ceil((first_max(y.data(), n) - first_min(y.data(), n)) / size));
  const float a = to_float32(static_cast<double>(cells_y) / static_cast<double>(cells_x));
  const float b = to_float32(static_cast<double>(cells_x) / static_cast<double>(cells_y));
  // In 64 bits the product of two 32-bit extents cannot overflow.
  const int64_t cells = static_cast<int64_t>(cells_x) * static_cast<int64_t>(cells_y);
  const float fill = to_float32(static_cast<double>(n) / static_cast<double>(cells));
  if (cells_x == 1 && a >= 4.0f) return false;
  if (cells_y == 1 && b >= 4.0f) return false;
  if (cells_x >= 2 && a >= 2.0f) return false;
  if (cells_y >= 2 && b >= 2.0f) return false;
  if (static_cast<double>(fill) > 0.65) return true;
  return n <= 3;
}

Points_curves_algm::Points_curves_algm(const Coordinates& x, const Coordinates& y, double size_in,
                                       Grouping_method method, double fraction_in)
    : size(size_in), fraction(fraction_in) {
  group_by_method(x, y, size, method, [this](const Groups& x_groups, const Groups& y_groups) {
    points_curves(x_groups, y_groups);
  });
}

// The groups are read where the grouping keeps them. The curve is the concatenation of
// the other groups in group order; a curve of one group, a single line, is clustered
// where it lies, and only several are copied, once, into the curve lists.
void Points_curves_algm::points_curves(const Groups& x_groups, const Groups& y_groups) {
  const auto group_count = static_cast<int32_t>(x_groups.size());
  std::vector<int32_t> curve_groups;
  std::size_t curve_pixels = 0;
  for (int32_t i = 0; i < group_count; ++i) {
    const Coordinates& gx = x_groups[i].array();
    const Coordinates& gy = y_groups[i].array();
    if (check_solid_filled(gx, gy, size)) {
      const double mx = average_of_numbers(gx);
      const double my = average_of_numbers(gy);
      x_points.push_back(mx);
      x_points_curves.push_back(mx);
      y_points.push_back(my);
      y_points_curves.push_back(my);
    } else {
      curve_groups.push_back(i);
      curve_pixels += gx.size();
    }
  }
  if (curve_groups.empty()) return;
  if (curve_groups.size() == 1) {
    cluster_curve(x_groups[curve_groups[0]].array(), y_groups[curve_groups[0]].array());
  } else {
    x_curves.reserve(curve_pixels);
    y_curves.reserve(curve_pixels);
    for (const int32_t i : curve_groups) {
      const Coordinates& gx = x_groups[i].array();
      const Coordinates& gy = y_groups[i].array();
      x_curves.insert(x_curves.end(), gx.begin(), gx.end());
      y_curves.insert(y_curves.end(), gy.begin(), gy.end());
    }
    cluster_curve(x_curves, y_curves);
  }
  const Groups walked = thinned_walk(x_curves, y_curves, fraction);
  x_curves = walked[0].array();
  y_curves = walked[1].array();
  x_points_curves.insert(x_points_curves.end(), x_curves.begin(), x_curves.end());
  y_points_curves.insert(y_points_curves.end(), y_curves.begin(), y_curves.end());
}

// The curve lists become the centroids; the pixels may be the curve lists themselves.
void Points_curves_algm::cluster_curve(const Coordinates& curve_x, const Coordinates& curve_y) {
  const Cluster_algm clusters(curve_x, curve_y, fraction);
  x_curves = clusters.arr_x_centroid();
  y_curves = clusters.arr_y_centroid();
}

}  // namespace plotsift
