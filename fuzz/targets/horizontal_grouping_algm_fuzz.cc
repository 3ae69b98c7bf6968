// The fast horizontal grouping against the literal one: the same groups in the same
// order, the same points in each, bit for bit; and check_groups on the first two
// groups' x extents with the size as gap.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "grouping/horizontal_grouping_algm.h"
#include "reference/horizontal_grouping_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  fuzz::require_agreement(class_pair("Horizontal_grouping_algm"), input);
  const Horizontal_grouping_algm fast(input.pixels.x, input.pixels.y, input.size);
  const Groups& groups = fast.x_groups_func();
  if (groups.size() >= 2) {
    const Coordinates& a = groups[0].array();
    const Coordinates& b = groups[1].array();
    fuzz::require(check_groups(a, b, input.size) == reference::check_groups(a, b, input.size),
                  "check_groups", input);
  }
  return 0;
}
