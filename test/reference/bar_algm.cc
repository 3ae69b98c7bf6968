/*
 * Splits the pixels into groups with one of two groupings and reduces each group to one point for
 * a vertical bar and one for a horizontal bar. The constructor does all the work, and the
 * accessors copy finished lists. Index i in each of the four result lists comes from group i.
 */
#include "reference/bar_algm.h"

#include <utility>

#include "reference/fission_algm.h"
#include "reference/horizontal_grouping_algm.h"

namespace plotsift::reference {

Bar_algm::Bar_algm(Coordinates x_in, Coordinates y_in, double size_in, std::string method)
    : x(std::move(x_in)), y(std::move(y_in)), size(size_in) {
  // Any string other than fission, a misspelling included, selects the horizontal grouping.
  if (method == "fission") {
    const Fission_algm grouping(x, y, size);
    x_groups = grouping.x_groups_func();
    y_groups = grouping.y_groups_func();
  } else {
    const Horizontal_grouping_algm grouping(x, y, size);
    x_groups = grouping.x_groups_func();
    y_groups = grouping.y_groups_func();
  }
  group_count = static_cast<int32_t>(x_groups.size());
  if (group_count < 1) return;
  for (int32_t i = 0; i < group_count; ++i) {
    const Coordinates gx = x_groups[i].array();
    const Coordinates gy = y_groups[i].array();
    x_vertical.push_back(average_of_numbers(gx));
    // Reading entry 0 needs a non-empty group, which both groupings provide.
    double smallest = gy[0];
    for (std::size_t k = 1; k < gy.size(); ++k)
      if (gy[k] < smallest) smallest = gy[k];
    y_vertical.push_back(smallest);
    double largest = gx[0];
    for (std::size_t k = 1; k < gx.size(); ++k)
      if (gx[k] > largest) largest = gx[k];
    x_horizontal.push_back(largest);
    y_horizontal.push_back(average_of_numbers(gy));
  }
}

}  // namespace plotsift::reference
