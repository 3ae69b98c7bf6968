// Literal cluster centroids, kept as the oracle for the fast class: by-value lists,
// a full distance scan per pass and erasure of the members one by one.
#pragma once

#include <cstdint>

#include "kernel/vector_helpers.h"

namespace plotsift::reference {

class Cluster_algm {
 public:
  Cluster_algm(Coordinates x, Coordinates y, double fraction);

  Coordinates arr_x_centroid() const { return x_centroids; }
  Coordinates arr_y_centroid() const { return y_centroids; }

  double cluster_radius(int32_t n);

 private:
  Coordinates x;
  Coordinates y;
  Coordinates x_centroids;
  Coordinates y_centroids;
  double fraction;
};

}  // namespace plotsift::reference
