// Reads elements 0, 1, ... of the xs and ys arguments into two coordinate lists,
// in the order the script sees: element i of xs, element i of ys, then their two
// number conversions. Elements are never converted: a non-number is a TypeError.
// Typed arrays are read through their data pointer, which gives the same values and
// the same exceptions as element reads, about a hundred times faster.
#pragma once

#include <napi.h>

#include "kernel/vector_helpers.h"

namespace plotsift {

struct Coordinate_lists {
  Coordinates x;
  Coordinates y;
};

// Reads ceil(count) elements of each (none for a count of 0, less, or NaN) and stops
// at the first pending exception, which the caller then receives.
Coordinate_lists read_coordinates(Napi::Env env, Napi::Value xs, Napi::Value ys, double count);

}  // namespace plotsift
