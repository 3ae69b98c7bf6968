// The fast fission grouping against the literal passes of box queries: the same
// groups in the same order, the same points in each in the same order, bit for bit.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "grouping/fission_algm.h"
#include "reference/fission_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const Fission_algm fast(x, y, input.size);
  const reference::Fission_algm literal(x, y, input.size);
  fuzz::require_same_groups("x groups", fast.x_groups_func(), literal.x_groups_func(), input);
  fuzz::require_same_groups("y groups", fast.y_groups_func(), literal.y_groups_func(), input);
  return 0;
}
