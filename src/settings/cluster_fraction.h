// The point_density fraction for a mask of dot clusters. point_density takes, from the
// earliest remaining pixel, every pixel closer than one radius; the radius is the mean of
// the ceil(m * fraction) smallest distances from the first pixel to the m others. So the
// radius must exceed a cluster's extent and stay below the gap between clusters.
// Clusters are read off a minimum spanning tree of the blobs (gaps between their boxes):
// the tree is cut at the largest relative jump in edge length.
// In:   the mask's pixels (row-major) and blobs. Out: none for fewer than two blobs; else
//       the fraction, the radius it stands for, the largest cluster's extent (the diagonal
//       of its box), the gap at the cut, the jump ((gap + 1) / (the edge below + 1)) and
//       the clusters (box and blob count) in order of their first blob.
// Cost: the spanning tree (n log n in the blobs), then a sort of the pixels' distances
//       from the first one.
#pragma once

#include <optional>
#include <vector>

#include "settings/mask_shapes.h"

namespace plotsift::settings {

struct Blob_group {
  Pixel_box box;
  int members = 0;
};

struct Cluster_choice {
  double fraction = 1;
  double radius = 0;
  double extent = 0;
  double gap = 0;
  double jump = 0;
  std::vector<Blob_group> groups;
};

std::optional<Cluster_choice> choose_cluster_fraction(const Pixel_list& pixels,
                                                      const std::vector<Blob_shape>& blobs);

// The median as the settings take it: the upper middle of the sorted values, 0 for none.
double upper_median(std::vector<double> values);

}  // namespace plotsift::settings
