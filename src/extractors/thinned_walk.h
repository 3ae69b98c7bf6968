// Orders points by a nearest-neighbour walk and thins them (pixel coordinates, y down).
// The walk thins the curves of Points_curves_algm; the mode "point_density" does not run
// it (that mode runs the cluster centroids of Cluster_algm).
// The walk starts at point 0 and always steps to the unvisited point nearest to the
// one visited last: the smallest distance(current, point), the earliest point in input
// order on ties; NaN distances are never chosen, except that when the distance to the
// earliest unvisited point is NaN, that point is next. The selector keeps visits
// 0, d, 2d, ... for d = 1, 2, 4, 8, 8, 16 when it equals exactly 0.05, 0.051, 0.052,
// 0.053, 0.054, 0.055; any other value keeps nothing.
// Returns two groups, kept x then kept y, in walk order; for empty input a single group
// holding one NaN. Cost: a k-d tree walk, about n log n on charts; points too large or
// non-finite are scanned plainly (all of them, if there are many).
#pragma once

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

Groups thinned_walk(const Coordinates& x, const Coordinates& y, double selector);

}  // namespace plotsift
