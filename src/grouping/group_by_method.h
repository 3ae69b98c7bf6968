// The grouping that a method names, for the extractors that take one: Fission_algm or
// Horizontal_grouping_algm.
// `read(x_groups, y_groups)` is called once with the groups where the grouping keeps
// them, which last until it returns.
#pragma once

#include "grouping/fission_algm.h"
#include "grouping/grouping_method.h"
#include "grouping/horizontal_grouping_algm.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

template <class Read>
void group_by_method(const Coordinates& x, const Coordinates& y, double size,
                     Grouping_method method, Read&& read) {
  if (method == Grouping_method::fission) {
    const Fission_algm grouping(x, y, size);
    read(grouping.x_groups_func(), grouping.y_groups_func());
  } else {
    const Horizontal_grouping_algm grouping(x, y, size);
    read(grouping.x_groups_func(), grouping.y_groups_func());
  }
}

}  // namespace plotsift
