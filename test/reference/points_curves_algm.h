// Literal markers and curves, kept as the oracle: by-value lists, the literal
// groupings, clusters and walk, and the solid check row by row.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

bool check_solid_filled(Coordinates x, Coordinates y, double size);

class Points_curves_algm {
 public:
  Points_curves_algm(Coordinates x, Coordinates y, double size, std::string method,
                     double fraction);

  Coordinates x_get_points() const { return x_points; }
  Coordinates y_get_points() const { return y_points; }
  Coordinates x_get_curves() const { return x_curves; }
  Coordinates y_get_curves() const { return y_curves; }
  Coordinates x_get_points_curves() const { return x_points_curves; }
  Coordinates y_get_points_curves() const { return y_points_curves; }

  void points_curves();

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_points;
  Coordinates y_points;
  Coordinates x_curves;
  Coordinates y_curves;
  Coordinates x_points_curves;
  Coordinates y_points_curves;
  Groups x_groups;
  Groups y_groups;
  double size;
  double fraction;
  int32_t group_count;
};

}  // namespace plotsift::reference
