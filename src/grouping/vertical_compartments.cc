#include "grouping/vertical_compartments.h"

#include <algorithm>
#include <cmath>

#include "kernel/bound_walk.h"

namespace plotsift {

namespace {

// Beyond this many bounds per pixel, counting would spend more on empty compartments
// than sorting spends on pixels.
constexpr double k_bounds_per_pixel = 2;
constexpr double k_spare_bounds = 64;

// The exponent of the lowest set bit of a finite, non-zero value: the value is a whole
// multiple of 2 to that power.
int lowest_bit_exponent(double value) {
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);
  const auto whole = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  return exponent - 53 + __builtin_ctzll(whole);
}

// How many bounds x_min + k * size, k = 1, 2, ..., can be exact for the walk: 0 unless
// x_min and size are whole multiples of one unit u = 2^e and x_min + bounds * size stays
// (with a factor 2 to spare for the rounding of this test) below 2^53 u. Then every bound
// is a multiple of u below 2^53 u, so each addition left + size is exact and equals the
// product form. Enough bounds are asked for to pass the largest x by two compartments,
// as many as the walk can append past it.
int32_t exact_bounds(const double x_min, const double x_max, double size, int32_t pixels) {
  // A size so small that its inverse overflows could not guess a compartment.
  if (!(size > 0) || !std::isfinite(size) || !std::isfinite(1 / size) || !std::isfinite(x_min) ||
      !std::isfinite(x_max))
    return 0;
  const double bounds = std::ceil((x_max - x_min) / size) + 3;
  if (!(bounds <= k_bounds_per_pixel * pixels + k_spare_bounds)) return 0;
  int unit = lowest_bit_exponent(size);
  if (x_min != 0) unit = std::min(unit, lowest_bit_exponent(x_min));
  if (!(std::fabs(x_min) + bounds * size < std::ldexp(1.0, 52 + unit))) return 0;
  return static_cast<int32_t>(bounds);
}

// The lowest compartment whose right bound x_min + (k + 1) * size is not below x. The
// quotient (x - x_min) / size is below 2^31 and off by a few ulp, so its truncation is at
// most one compartment off; a pixel on a bound guesses the upper one. One step down and one
// up against the exact bounds settle it, and the walk has two bounds to spare past x_max.
int32_t compartment_of(double x, double x_min, double size, double per_size, int32_t bounds) {
  const double guess = (x - x_min) * per_size;
  int32_t k = guess >= bounds - 2 ? bounds - 2 : static_cast<int32_t>(guess);
  k -= static_cast<int32_t>(k > 0 && x <= x_min + k * size);
  k += static_cast<int32_t>(x > x_min + (k + 1) * size);
  return k;
}

}  // namespace

Vertical_compartments::Vertical_compartments(const Coordinates& x, const Coordinates& y,
                                             double size) {
  const auto n = static_cast<int32_t>(std::min(x.size(), y.size()));
  if (n == 0) return;
  const Extents extents = extents_of(x.data(), y.data(), n);
  if (!(extents.x_max >= extents.x_min)) return;
  const int32_t bounds = exact_bounds(extents.x_min, extents.x_max, size, n);
  if (bounds > 0)
    count_exactly(x, y, extents, size, bounds);
  else
    sort_and_walk(x, y, extents, size);
}

// The four extremes of first_min and first_max, in one pass instead of four.
Vertical_compartments::Extents Vertical_compartments::extents_of(const double* x, const double* y,
                                                                 int32_t n) {
  Extents e{x[0], x[0], y[0], y[0]};
  for (int32_t i = 1; i < n; ++i) {
    e.x_min = x[i] < e.x_min ? x[i] : e.x_min;
    e.x_max = x[i] > e.x_max ? x[i] : e.x_max;
    e.y_min = y[i] < e.y_min ? y[i] : e.y_min;
    e.y_max = y[i] > e.y_max ? y[i] : e.y_max;
  }
  return e;
}

// Each takeable pixel lands in the lowest compartment whose right bound it does not pass:
// the earlier ones took every pixel up to their bounds, and it lies right of x_min.
void Vertical_compartments::count_exactly(const Coordinates& x_list, const Coordinates& y_list,
                                          const Extents& e, double size, int32_t bounds) {
  const auto n = static_cast<int32_t>(std::min(x_list.size(), y_list.size()));
  // Plain pointers, so that the stores below cannot be taken to move the lists.
  const double* const x = x_list.data();
  const double* const y = y_list.data();
  const double per_size = 1 / size;
  const std::unique_ptr<int32_t[]> compartment(new int32_t[static_cast<std::size_t>(n)]);
  std::vector<int32_t> counts(static_cast<std::size_t>(bounds) + 1, 0);
  int32_t* const count = counts.data();
  int32_t takeable = 0;
  for (int32_t i = 0; i < n; ++i) {
    // The four comparisons of the box test, evaluated without branches.
    const bool inside =
        (e.x_min <= x[i]) & (x[i] <= e.x_max) & (e.y_min <= y[i]) & (y[i] <= e.y_max);
    if (!inside) {
      compartment[i] = -1;
      continue;
    }
    const int32_t k = compartment_of(x[i], e.x_min, size, per_size, bounds);
    compartment[i] = k;
    ++count[k];
    ++takeable;
  }
  total = compartment_total(e.x_min, e.x_max, size, takeable == n);
  for (int32_t k = 0; k < bounds; ++k) {
    if (count[k] == 0) continue;
    positions.push_back(k);
    starts.push_back(starts.back() + count[k]);
    // From here on, where the next pixel of compartment k goes.
    count[k] = starts[starts.size() - 2];
  }
  x_taken.reset(new double[static_cast<std::size_t>(takeable)]);
  y_taken.reset(new double[static_cast<std::size_t>(takeable)]);
  double* const x_out = x_taken.get();
  double* const y_out = y_taken.get();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = compartment[i];
    if (k < 0) continue;
    const int32_t at = count[k]++;
    x_out[at] = x[i];
    y_out[at] = y[i];
  }
}

void Vertical_compartments::sort_and_walk(const Coordinates& x, const Coordinates& y,
                                          const Extents& e, double size) {
  const auto n = static_cast<int32_t>(std::min(x.size(), y.size()));
  std::vector<int32_t> filled_of_pixel(static_cast<std::size_t>(n), -1);
  {
    std::vector<Keyed_pixel> sorted;
    sorted.reserve(filled_of_pixel.size());
    for (int32_t i = 0; i < n; ++i) {
      if (e.x_min <= x[i] && x[i] <= e.x_max && e.y_min <= y[i] && y[i] <= e.y_max)
        sorted.push_back({x[i], i});
    }
    total = compartment_total(e.x_min, e.x_max, size, static_cast<int32_t>(sorted.size()) == n);
    // No NaN is left among the keys, so the comparison is a strict weak order; the order
    // of equal x does not matter, as each compartment regathers its pixels in input order.
    std::sort(sorted.begin(), sorted.end(),
              [](const Keyed_pixel& a, const Keyed_pixel& b) { return a.x < b.x; });
    walk(sorted, e.x_min, size, filled_of_pixel);
  }
  gather(x, y, filled_of_pixel);
}

// Every pixel still to be taken lies right of `left`, so a compartment takes the sorted
// pixels up to its right bound; those that end before the next pixel are empty and their
// bounds are skipped in one go.
void Vertical_compartments::walk(const std::vector<Keyed_pixel>& sorted, double x_min, double size,
                                 std::vector<int32_t>& filled_of_pixel) {
  double left = x_min;
  std::size_t next = 0;
  int32_t k = 0;
  while (next < sorted.size() && k < total) {
    const Bound_skip skip = skip_bounds(left, size, sorted[next].x, false, total - 1 - k);
    left = skip.bound;
    k += static_cast<int32_t>(skip.steps);
    const double right = left + size;
    const std::size_t first = next;
    while (next < sorted.size() && sorted[next].x <= right)
      filled_of_pixel[sorted[next++].index] = filled_count();
    // A compartment that takes nothing here is the last one: its bound stopped growing.
    if (next == first) return;
    positions.push_back(k);
    starts.push_back(static_cast<int32_t>(next));
    left = right;
    ++k;
  }
}

void Vertical_compartments::gather(const Coordinates& x, const Coordinates& y,
                                   const std::vector<int32_t>& filled_of_pixel) {
  x_taken.reset(new double[static_cast<std::size_t>(starts.back())]);
  y_taken.reset(new double[static_cast<std::size_t>(starts.back())]);
  std::vector<int32_t> cursor(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < filled_of_pixel.size(); ++i) {
    const int32_t j = filled_of_pixel[i];
    if (j < 0) continue;
    const int32_t at = cursor[j]++;
    x_taken[at] = x[i];
    y_taken[at] = y[i];
  }
}

}  // namespace plotsift
