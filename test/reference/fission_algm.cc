/*
 * Groups points by flood fill: a group starts from the first remaining point and grows in waves,
 * each one box-querying around the points the previous wave found. The constructor then overwrites
 * x and y with the points left over and starts the next group, until none remain.
 */
#include "reference/fission_algm.h"

#include <cstdint>
#include <utility>

#include "reference/box_bubble.h"

namespace plotsift::reference {

Fission_algm::Fission_algm(Coordinates x_in, Coordinates y_in, double size_in)
    : x(std::move(x_in)), y(std::move(y_in)), size(size_in) {
  // Box_bubble takes a full side, so the reach is 1.5 x size each way: with size 2, a seed at 10
  // covers 7 to 13.
  const double side = size * 3.0;
  const auto n = static_cast<int32_t>(x.size());
  if (n <= 0) return;
  while (true) {
    const Box_bubble first(x, y, side);
    Coordinates gx = first.x_group_func();
    Coordinates gy = first.y_group_func();
    Coordinates rx = first.x_remain_func();
    Coordinates ry = first.y_remain_func();
    if (gx.size() != 1) {
      Coordinates members_x = gx;
      Coordinates members_y = gy;
      Coordinates frontier_x(gx.begin() + 1, gx.end());
      Coordinates frontier_y(gy.begin() + 1, gy.end());
      const auto m0 = static_cast<int32_t>(rx.size());
      // A wave that does not break has taken at least one point from rx, so m0 waves are enough to
      // drain it.
      for (int32_t wave = 0; wave < m0; ++wave) {
        const std::size_t before = rx.size();
        Coordinates new_x;
        Coordinates new_y;
        for (std::size_t k = 0; k < frontier_x.size(); ++k) {
          // Box_bubble centres on entry 0, hence the insertion at the front. The query takes the
          // point out again as its seed, and begin() + 1 keeps it from being added to the group
          // twice.
          rx.insert(rx.begin(), frontier_x[k]);
          ry.insert(ry.begin(), frontier_y[k]);
          const Box_bubble query(rx, ry, side);
          const Coordinates qx = query.x_group_func();
          const Coordinates qy = query.y_group_func();
          new_x.insert(new_x.end(), qx.begin() + 1, qx.end());
          new_y.insert(new_y.end(), qy.begin() + 1, qy.end());
          rx = query.x_remain_func();
          ry = query.y_remain_func();
        }
        frontier_x = new_x;
        frontier_y = new_y;
        members_x.insert(members_x.end(), frontier_x.begin(), frontier_x.end());
        members_y.insert(members_y.end(), frontier_y.begin(), frontier_y.end());
        if (rx.size() == before) break;
      }
      gx = members_x;
      gy = members_y;
    }
    x_groups.push_back(Group_of_arrays(gx));
    y_groups.push_back(Group_of_arrays(gy));
    x = rx;
    y = ry;
    if (x.empty()) break;
  }
}

}  // namespace plotsift::reference
