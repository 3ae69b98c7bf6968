#include "grouping/fission_algm.h"

#include <cstdint>
#include <utility>

#include "grouping/box_grid.h"
#include "grouping/pixel_lattice.h"
#include "grouping/sorted_pixels.h"

namespace plotsift {

Fission_algm::Fission_algm(const Coordinates& x, const Coordinates& y, double size) {
  // A size of 2 gives side 6, the widest that Pixel_lattice accepts.
  const double side = size * 3.0;
  if (x.empty()) return;
  const auto count = static_cast<int32_t>(x.size());
  {
    // The inner scope frees a declined lattice before the grid is built.
    Pixel_lattice lattice(x, y, side);
    if (lattice.usable()) {
      collect_groups(count, lattice);
      return;
    }
  }
  Box_grid grid(x, y, side);
  if (grid.usable()) {
    collect_groups(count, grid);
    return;
  }
  Sorted_pixels sorted(x, y, side);
  collect_groups(count, sorted);
}

// Group k grows from the earliest pixel that groups 0..k-1 left free.
template <class Free_pixels>
void Fission_algm::collect_groups(int32_t count, Free_pixels& free_pixels) {
  Coordinates group_x;
  Coordinates group_y;
  for (int32_t seed = 0; seed < count; ++seed) {
    // take_group assigns both lists afresh, so a list moved from below is never read.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    if (!free_pixels.take_group(seed, group_x, group_y)) continue;
    // The moved-from lists go back to take_group, which must therefore overwrite them whole, as
    // Pixel_lattice does.
    x_groups.emplace_back(std::move(group_x));
    y_groups.emplace_back(std::move(group_y));
  }
}

}  // namespace plotsift
