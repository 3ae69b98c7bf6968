// The minimum spanning tree of a set of boxes, the length of an edge being the gap
// between two boxes (the Euclidean distance between their nearest pixels' coordinates,
// 0 when they touch or overlap).
// In:   boxes, corners included. Out: n - 1 edges (none for fewer than two boxes) in order
//       of length, ties by the boxes' indices. Any minimum spanning tree has the same
//       lengths, and the same components among its edges shorter than any length.
// Cost: Boruvka's rounds (at most log2 n), each a nearest-other-component query a
//       component on a k-d tree of the boxes that skips subtrees lying wholly in the
//       asking component or farther than the best gap so far: n log n a round on blobs
//       spread over a plot; memory linear in the boxes.
#pragma once

#include <vector>

#include "raster/pixel_box.h"

namespace plotsift::settings {

struct Tree_edge {
  int a = 0;
  int b = 0;
  double length = 0;
};

double box_gap(const raster::Pixel_box& a, const raster::Pixel_box& b);

std::vector<Tree_edge> spanning_tree(const std::vector<raster::Pixel_box>& boxes);

}  // namespace plotsift::settings
