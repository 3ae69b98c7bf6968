// Small numeric helpers shared by every grouping method and extractor.
// Pixel coordinates: x grows to the right, y grows downward. Lists are read from
// index 0 upward and counts are 32-bit signed, as everywhere in the numeric code.
// None of these functions checks its input; empty lists get the edge values below.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace plotsift {

using Coordinates = std::vector<double>;

// Plain square root of the sum of squares (not a scaled hypotenuse): the last bit counts.
// Inline: the cluster passes and the walk call it in their innermost loops.
inline double distance(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

// Left-to-right mean; NaN (0x7FF8000000000000) for an empty list, 0.0 + a for one element.
double average_of_numbers(const double* values, int32_t count);
double average_of_numbers(const Coordinates& list);

// First index of the strictly smallest value; 1 for an empty list, NaN never chosen
// unless it sits at index 0.
int32_t min_index(const double* values, int32_t count);
int32_t min_index(const Coordinates& list);

// The two helpers below serve the reference algorithms (test/reference), the oracle of the
// fast classes, which test a point against a box and take all distances from point 0.

// Inclusive on all four bounds; box_x = {left, right}, box_y = {low, high}. NaN fails.
bool check_point_in_box(double x, double y, const Coordinates& box_x, const Coordinates& box_y);

// Distance from point 0 to every point, itself included; one NaN for empty lists.
Coordinates array_distances(const Coordinates& xs, const Coordinates& ys);

}  // namespace plotsift
