#include "grouping/fission_algm.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "grouping/cell_grid.h"
#include "grouping/sorted_pixels.h"

namespace plotsift {

Fission_algm::Fission_algm(const Coordinates& x, const Coordinates& y, double size) {
  const double side = size * 3.0;
  if (x.empty()) return;
  Cell_grid grid(x, y, side);
  if (grid.usable()) {
    grow_groups(x, y, grid);
    return;
  }
  Sorted_pixels sorted(x, y, side);
  grow_groups(x, y, sorted);
}

// Breadth first from each seed: members are queried in the order they joined, which
// is the order of the waves and of the frontier inside each wave. Every query finds
// only pixels still free, and the pixels still free are always in input order, so each
// query's finds are sorted back into input order.
template <class Free_pixels>
void Fission_algm::grow_groups(const Coordinates& x, const Coordinates& y,
                               Free_pixels& free_pixels) {
  const auto n = static_cast<int32_t>(x.size());
  std::vector<char> taken(x.size(), 0);
  std::vector<int32_t> members;
  for (int32_t seed = 0; seed < n; ++seed) {
    if (taken[seed]) continue;
    taken[seed] = 1;
    members.assign(1, seed);
    for (std::size_t next = 0; next < members.size(); ++next) {
      const std::size_t first_found = members.size();
      free_pixels.take_neighbours(members[next], taken, members);
      std::sort(members.begin() + static_cast<std::ptrdiff_t>(first_found), members.end());
    }
    Coordinates group_x(members.size());
    Coordinates group_y(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) {
      group_x[k] = x[members[k]];
      group_y[k] = y[members[k]];
    }
    x_groups.emplace_back(std::move(group_x));
    y_groups.emplace_back(std::move(group_y));
  }
}

}  // namespace plotsift
