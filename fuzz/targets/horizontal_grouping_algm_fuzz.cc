// The fast horizontal grouping against the literal one: the same groups in the same
// order, the same points in each, bit for bit; and check_groups on the first two
// groups' x extents with the size as gap.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "grouping/horizontal_grouping_algm.h"
#include "reference/horizontal_grouping_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const Horizontal_grouping_algm fast(x, y, input.size);
  if (x.empty()) {
    fuzz::require(fast.x_groups_func().empty(), "empty input gave groups", input);
    return 0;
  }
  const reference::Horizontal_grouping_algm literal(x, y, input.size);
  fuzz::require_same_groups("x groups", fast.x_groups_func(), literal.x_groups_func(), input);
  fuzz::require_same_groups("y groups", fast.y_groups_func(), literal.y_groups_func(), input);
  const Groups& groups = fast.x_groups_func();
  if (groups.size() >= 2) {
    const Coordinates& a = groups[0].array();
    const Coordinates& b = groups[1].array();
    fuzz::require(check_groups(a, b, input.size) == reference::check_groups(a, b, input.size),
                  "check_groups", input);
  }
  return 0;
}
