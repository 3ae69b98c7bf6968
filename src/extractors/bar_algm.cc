#include "extractors/bar_algm.h"

#include <cstdint>

#include "grouping/group_by_method.h"
#include "kernel/numeric.h"

namespace plotsift {

Bar_algm::Bar_algm(const Coordinates& x, const Coordinates& y, double size,
                   Grouping_method method) {
  group_by_method(x, y, size, method, [this](const Groups& x_groups, const Groups& y_groups) {
    read_bars(x_groups, y_groups);
  });
}

void Bar_algm::read_bars(const Groups& x_groups, const Groups& y_groups) {
  const auto group_count = static_cast<int32_t>(x_groups.size());
  if (group_count < 1) return;
  x_vertical.reserve(x_groups.size());
  y_vertical.reserve(x_groups.size());
  x_horizontal.reserve(x_groups.size());
  y_horizontal.reserve(x_groups.size());
  for (int32_t i = 0; i < group_count; ++i) {
    const Coordinates& gx = x_groups[i].array();
    const Coordinates& gy = y_groups[i].array();
    // The x group's length also bounds the reads of gy, so paired groups must match in length.
    const auto count = static_cast<int32_t>(gx.size());
    // Pixels (2, 5), (4, 5), (6, 8) give vertical (4, 5) and horizontal (6, 6).
    x_vertical.push_back(average_of_numbers(gx.data(), count));
    y_vertical.push_back(first_min(gy.data(), count));
    x_horizontal.push_back(first_max(gx.data(), count));
    y_horizontal.push_back(average_of_numbers(gy.data(), count));
  }
}

}  // namespace plotsift
