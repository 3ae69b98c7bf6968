// The fast box against the literal box bubble: the points of the input that the box
// around point 0 contains, seed first, must be the literal group, the others its
// remainder, both in input order.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "grouping/box_bubble.h"
#include "reference/box_bubble.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  if (x.empty()) return 0;
  const Box_bubble box(x[0], y[0], input.size);
  Coordinates group_x{x[0]}, group_y{y[0]}, remain_x, remain_y;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const bool inside = box.contains(x[i], y[i]);
    (inside ? group_x : remain_x).push_back(x[i]);
    (inside ? group_y : remain_y).push_back(y[i]);
  }
  const reference::Box_bubble literal(x, y, input.size);
  fuzz::require_same_list("x group", group_x, literal.x_group_func(), input);
  fuzz::require_same_list("y group", group_y, literal.y_group_func(), input);
  fuzz::require_same_list("x remainder", remain_x, literal.x_remain_func(), input);
  fuzz::require_same_list("y remainder", remain_y, literal.y_remain_func(), input);
  if (!box.can_hold_points()) fuzz::require(group_x.size() == 1, "an empty box took a point", input);
  return 0;
}
