// The fast compartments against the literal walk: the same number of compartments,
// and every non-empty literal compartment, at the same position, with the same pixels
// in the same order. Walks past 2^31 - 1 compartments must be refused by both; walks
// past the budget of the literal class are checked on the fast class's count alone.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "grouping/vertical_compartments.h"
#include "reference/vertical_compartments.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  if (fuzz::require_agreement(class_pair("Vertical_compartments"), input) != Verdict::unchecked)
    return 0;
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const Vertical_compartments fast(x, y, input.size);
  fuzz::require(fast.compartment_count() == reference::walk_length(x, y, input.size),
                "compartment count", input);
  return 0;
}
