// Reduces a cloud of pixels to one centroid per blob (pixel coordinates, y down).
// One radius comes from the first pixel: the mean, in ascending order, of the
// k = ceil(m * fraction) smallest of its m distances to the other pixels (NaN after
// every number; radius NaN when k <= 0, all m distances when k > m). Each pass then
// seeds at the earliest pixel not yet taken, takes every remaining pixel with
// radius > distance(seed, pixel) and appends the mean of their x and y in input order.
// A pass that takes nothing (radius NaN or 0, or a non-finite seed) leaves everything
// as it was, so it and all later passes append NaN, up to one pass per input pixel.
// Cost: a partial selection of the m distances, then near-linear work through a grid
// of cells a quarter of the radius wide; a plain scan per pass where the scale rules the
// grid out. Each pixel is labelled with its pass, and one last pass over the pixels in
// input order sums every cluster, so members are never gathered or sorted.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Cluster_algm {
 public:
  Cluster_algm(const Coordinates& x, const Coordinates& y, double fraction);

  const Coordinates& arr_x_centroid() const { return x_centroids; }
  const Coordinates& arr_y_centroid() const { return y_centroids; }

 private:
  double cluster_radius(const Coordinates& x, const Coordinates& y, int32_t n) const;
  void run_passes(const Coordinates& x, const Coordinates& y, double radius);
  void append_centroids(const Coordinates& x, const Coordinates& y,
                        const std::vector<int32_t>& labels, int32_t passes);

  Coordinates x_centroids;
  Coordinates y_centroids;
  double fraction;
};

}  // namespace plotsift
