/*
 * Reduces coordinate lists to a mean, the position of the smallest entry or distances from the
 * first point; the list overloads narrow size() to int32_t and forward to the pointer versions,
 * which hold the rules for an empty list.
 */
#include "kernel/vector_helpers.h"

#include <limits>

namespace plotsift {

double average_of_numbers(const double* values, int32_t count) {
  if (count <= 0) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0.0;
  for (int32_t i = 0; i < count; ++i) sum += values[i];
  return sum / static_cast<double>(count);
}

double average_of_numbers(const Coordinates& list) {
  return average_of_numbers(list.data(), static_cast<int32_t>(list.size()));
}

int32_t min_index(const double* values, int32_t count) {
  // This 1 is no valid subscript of an empty list, so rule out a zero count before indexing with
  // it.
  if (count <= 0) return 1;
  int32_t index = 0;
  // The strict comparison keeps the earlier of equal values: {3, 1, 1} gives 1.
  for (int32_t i = 1; i < count; ++i)
    if (values[i] < values[index]) index = i;
  return index;
}

int32_t min_index(const Coordinates& list) {
  return min_index(list.data(), static_cast<int32_t>(list.size()));
}

bool check_point_in_box(double x, double y, const Coordinates& box_x, const Coordinates& box_y) {
  return box_x[0] <= x && x <= box_x[1] && box_y[0] <= y && y <= box_y[1];
}

Coordinates array_distances(const Coordinates& xs, const Coordinates& ys) {
  const auto n = static_cast<int32_t>(xs.size());
  if (n == 0) return {std::numeric_limits<double>::quiet_NaN()};
  Coordinates result;
  result.reserve(xs.size());
  for (int32_t i = 0; i < n; ++i) result.push_back(distance(xs[0], ys[0], xs[i], ys[i]));
  return result;
}

}  // namespace plotsift
