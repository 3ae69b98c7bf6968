// How long the literal compartment walk would be for one input, found without walking:
// the literal classes scan every remaining pixel once per compartment, so a target runs
// them only for short walks, and checks the fast class alone (or that both refuse) for
// the rest. The extents and the takeable test are those of the literal walk.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "fuzz_check.h"
#include "kernel/bound_walk.h"
#include "kernel/numeric.h"
#include "kernel/vector_helpers.h"

namespace plotsift::fuzz {

// Walks longer than this are not given to the literal classes.
constexpr int32_t k_compartment_budget = 4096;

struct Literal_walk {
  bool refused;          // more than 2^31 - 1 compartments: a std::range_error
  int32_t compartments;  // otherwise the number appended, 0 for none
};

inline Literal_walk literal_walk(const Coordinates& x, const Coordinates& y, double size) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return {false, 0};
  const double x_min = first_min(x.data(), n);
  const double x_max = first_max(x.data(), n);
  const Coordinates y_interval{first_min(y.data(), n), first_max(y.data(), n)};
  if (!(x_max >= x_min)) return {false, 0};
  bool every_pixel_takeable = true;
  for (int32_t i = 0; i < n; ++i)
    if (!check_point_in_box(x[i], y[i], {x_min, x_max}, y_interval)) every_pixel_takeable = false;
  try {
    return {false, compartment_total(x_min, x_max, size, every_pixel_takeable)};
  } catch (const std::range_error&) {
    return {true, 0};
  }
}

// Whether constructing T from the arguments throws std::range_error.
template <class T, class... Arguments>
bool refuses(const Arguments&... arguments) {
  try {
    const T built(arguments...);
    return false;
  } catch (const std::range_error&) {
    return true;
  }
}

// Where the literal walk would pass 2^31 - 1 compartments, the fast class and the literal
// one must both refuse the input; true for such an input, which leaves nothing to compare.
template <class Fast, class Literal>
bool refused_by_both(const Literal_walk& walk, const Fuzz_input& input) {
  if (!walk.refused) return false;
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  require(refuses<Fast>(x, y, input.size),
          "the fast class accepted more than 2^31 - 1 compartments", input);
  require(refuses<Literal>(x, y, input.size),
          "the literal class accepted more than 2^31 - 1 compartments", input);
  return true;
}

}  // namespace plotsift::fuzz
