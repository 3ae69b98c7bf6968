/*
 * Cuts the x range into strips one size wide and gives each strip the pixels it accepts among
 * those not yet taken. walk_length runs first, so a walk over the budget is refused before any
 * strip is scanned. The loop then uses up the member lists x and y strip by strip.
 */
#include "reference/vertical_compartments.h"

#include <cstdint>
#include <limits>

#include "kernel/bound_walk.h"
#include "kernel/numeric.h"

namespace plotsift::reference {

namespace {

// One value for all instances, in force until limit_walks is called again.
int32_t walk_budget = std::numeric_limits<int32_t>::max();

}  // namespace

int32_t walk_length(const Coordinates& x, const Coordinates& y, double size) {
  const auto n = static_cast<int32_t>(x.size());
  if (n == 0) return 0;
  const double x_min = first_min(x.data(), n);
  const double x_max = first_max(x.data(), n);
  const Coordinates y_interval{first_min(y.data(), n), first_max(y.data(), n)};
  // The negated form also returns for NaN bounds, which x_max < x_min would let through.
  if (!(x_max >= x_min)) return 0;
  // A pixel outside the box of the whole extent is one the strips would not take either, so the
  // walk could not end by running out of pixels.
  bool every_pixel_takeable = true;
  for (int32_t i = 0; i < n; ++i)
    if (!check_point_in_box(x[i], y[i], {x_min, x_max}, y_interval)) every_pixel_takeable = false;
  return compartment_total(x_min, x_max, size, every_pixel_takeable);
}

void limit_walks(int32_t compartments) { walk_budget = compartments; }

Vertical_compartments::Vertical_compartments(Coordinates x_in, Coordinates y_in, double size_in)
    : x(x_in), y(y_in), size(size_in) {
  // The same limit as the fast class, checked before walking: 2^31 compartments would
  // never be walked one by one here.
  const int32_t length = walk_length(x, y, size);
  if (length == 0) return;
  if (length > walk_budget) throw Beyond_budget{};

  const auto n = static_cast<int32_t>(x.size());
  const double x_min = first_min(x.data(), n);
  const double x_max = first_max(x.data(), n);
  // The extents are fixed before the loop because x and y shrink inside it.
  const Coordinates y_interval{first_min(y.data(), n), first_max(y.data(), n)};
  double left = x_min;
  while (true) {
    const double right = left + size;
    const Coordinates x_interval{left, right};
    Coordinates in_x, in_y, out_x, out_y;
    const auto count = static_cast<int32_t>(x.size());
    for (int32_t i = 0; i < count; ++i) {
      // A taken pixel leaves the lists, so one on a shared edge cannot land in two strips.
      if (check_point_in_box(x[i], y[i], x_interval, y_interval)) {
        in_x.push_back(x[i]);
        in_y.push_back(y[i]);
      } else {
        out_x.push_back(x[i]);
        out_y.push_back(y[i]);
      }
    }
    x = out_x;
    y = out_y;
    x_groups.push_back(Group_of_arrays(in_x));
    y_groups.push_back(Group_of_arrays(in_y));
    if (out_x.empty()) break;
    if (!(x_max >= right)) break;
    // Ends the walk when adding size no longer moves the edge, as with size 0 or one too small to
    // change left in a double.
    if (right <= left) break;
    left = right;
  }
}

}  // namespace plotsift::reference
