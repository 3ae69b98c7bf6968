// Markers, curves, or both, from the pixels of one series (pixel coordinates, y down).
// The pixels are grouped by the method, `Fission_algm` or `Horizontal_grouping_algm`. A group that
// `check_solid_filled` calls solid is a marker and gives one point, its mean x and mean y; the
// pixels of the other groups, in group order, form the curve, which is reduced to cluster centroids
// and then ordered and thinned by `thinned_walk` with the fraction as selector (so a fraction
// outside its six values gives an empty curve). Results: the markers in group order; the curve in
// walk order; both, markers first. Cost: the grouping, one pass over the groups, then the
// clustering and the walk.
#pragma once

#include "grouping/grouping_method.h"
#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

// Whether one group (at least one pixel) is a compact, well-filled marker. X and Y
// are its extents in cells of side size, rounded up and converted by `to_int32`
// (a NaN or infinite extent, or one past 32 bits, gives -2147483648); the ratios
// Y / X and X / Y and the fill n / (X * Y) pass through 32-bit floats. Elongated
// groups (ratio >= 4 one cell across, >= 2 otherwise) are never solid; then a fill
// above 0.65, or at most three pixels, is. An empty list is no marker.
bool check_solid_filled(const Coordinates& x, const Coordinates& y, double size);

class Points_curves_algm {
 public:
  Points_curves_algm(const Coordinates& x, const Coordinates& y, double size,
                     Grouping_method method, double fraction);

  const Coordinates& x_get_points() const { return x_points; }
  const Coordinates& y_get_points() const { return y_points; }
  const Coordinates& x_get_curves() const { return x_curves; }
  const Coordinates& y_get_curves() const { return y_curves; }
  const Coordinates& x_get_points_curves() const { return x_points_curves; }
  const Coordinates& y_get_points_curves() const { return y_points_curves; }

 private:
  void points_curves(const Groups& x_groups, const Groups& y_groups);
  void cluster_curve(const Coordinates& curve_x, const Coordinates& curve_y);

  Coordinates x_points;
  Coordinates y_points;
  Coordinates x_curves;
  Coordinates y_curves;
  Coordinates x_points_curves;
  Coordinates y_points_curves;
  double size;
  double fraction;
};

}  // namespace plotsift
