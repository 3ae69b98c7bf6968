#include "kernel/bound_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace plotsift {

namespace {

// Every double below 2^-1021 in magnitude, subnormals included, is a multiple of 2^-1074.
constexpr double k_finest_spacing_end = 0x1p-1021;
constexpr int k_finest_exponent = -1074;
constexpr int64_t k_binade_units = int64_t{1} << 52;

// A finite bound as a whole number of spacings u = 2^exponent, and the largest such number
// that a run of additions may reach while every exact sum keeps the spacing u: below 2^53
// spacings going up, and more than 2^52 spacings away from zero going toward it, since
// below 2^52 spacings the binade changes and the spacing halves.
struct Spaced_bound {
  int exponent;
  int64_t value;
  int64_t top;
};

Spaced_bound spaced_bound_of(double bound) {
  if (std::fabs(bound) < k_finest_spacing_end) {
    return {k_finest_exponent, static_cast<int64_t>(std::ldexp(bound, -k_finest_exponent)),
            2 * k_binade_units - 1};
  }
  const int exponent = std::ilogb(bound) - 52;
  const int64_t top = bound > 0 ? 2 * k_binade_units - 1 : -k_binade_units - 1;
  return {exponent, static_cast<int64_t>(std::ldexp(bound, -exponent)), top};
}

// The size in spacings, rounded as an addition at that spacing rounds it; 0 when no
// run of equal additions can be foreseen: a size that leaves the binade at once, or an
// exact tie seen from an odd bound, which the next addition first settles onto an even one.
int64_t step_in_spacings(double size, const Spaced_bound& spaced) {
  const double units = std::ldexp(size, -spaced.exponent);
  if (!(units < 0x1p53)) return 0;
  const double whole = std::floor(units);
  const auto low = static_cast<int64_t>(whole);
  const double fraction = units - whole;
  if (fraction < 0.5) return low;
  if (fraction > 0.5) return low + 1;
  // Ties go to the even neighbour: from an even bound the step is the even one of low and
  // low + 1, and every bound after it stays even.
  if (spaced.value % 2 != 0) return 0;
  return low % 2 == 0 ? low : low + 1;
}

// The longest run of additions that each add the same number of spacings, keeping the
// spacing and staying below the ceiling, taken as one multiplication.
Bound_skip run_of_equal_steps(double bound, double size, double ceiling, bool inclusive,
                              int64_t limit) {
  if (!std::isfinite(bound) || limit <= 0) return {bound, 0};
  const Spaced_bound spaced = spaced_bound_of(bound);
  const int64_t step = step_in_spacings(size, spaced);
  if (step <= 0) return {bound, 0};
  int64_t top = spaced.top;
  const double ceiling_units = std::ldexp(ceiling, -spaced.exponent);
  if (ceiling_units < 0x1p62) {
    const double last = inclusive ? std::floor(ceiling_units) : std::ceil(ceiling_units) - 1.0;
    top = std::min(top, static_cast<int64_t>(last));
  }
  if (top <= spaced.value) return {bound, 0};
  const int64_t steps = std::min((top - spaced.value) / step, limit);
  const double reached =
      std::ldexp(static_cast<double>(spaced.value + steps * step), spaced.exponent);
  return {reached, steps};
}

std::string too_many_compartments(double x_min, double x_max, double size) {
  char text[200];
  std::snprintf(text, sizeof text,
                "vertical compartments: covering x from %.17g to %.17g in steps of %.17g "
                "takes more than 2147483647 compartments",
                x_min, x_max, size);
  return text;
}

}  // namespace

Bound_skip skip_bounds(double bound, double size, double ceiling, bool inclusive, int64_t limit) {
  Bound_skip walk{bound, 0};
  while (walk.steps < limit) {
    const double next = walk.bound + size;
    const bool below = next < ceiling || (inclusive && next == ceiling);
    if (!(next > walk.bound) || !below) break;
    walk.bound = next;
    ++walk.steps;
    const Bound_skip run =
        run_of_equal_steps(walk.bound, size, ceiling, inclusive, limit - walk.steps);
    walk.bound = run.bound;
    walk.steps += run.steps;
  }
  return walk;
}

int32_t compartment_total(double x_min, double x_max, double size, bool every_pixel_takeable) {
  constexpr int64_t limit = std::numeric_limits<int32_t>::max();
  // Every compartment before the stopping one is appended without a stop; with pixels
  // left that no compartment can take, the walk goes on while right <= x_max.
  const Bound_skip walk = skip_bounds(x_min, size, x_max, !every_pixel_takeable, limit);
  if (walk.steps >= limit) throw std::range_error(too_many_compartments(x_min, x_max, size));
  return static_cast<int32_t>(walk.steps + 1);
}

}  // namespace plotsift
