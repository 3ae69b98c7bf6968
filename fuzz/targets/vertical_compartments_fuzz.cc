// The fast compartments against the literal walk: the same number of compartments,
// and every non-empty literal compartment, at the same position, with the same pixels
// in the same order. Walks past 2^31 - 1 compartments must be refused by both; walks
// too long for the literal class are checked on the fast class's count alone.
#include <cstddef>
#include <cstdint>

#include "compartment_budget.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "grouping/vertical_compartments.h"
#include "reference/vertical_compartments.h"

using namespace plotsift;

namespace {

void compare(const Vertical_compartments& fast, const reference::Vertical_compartments& literal,
             const fuzz::Fuzz_input& input) {
  const Groups x_groups = literal.x_groups_func();
  const Groups y_groups = literal.y_groups_func();
  fuzz::require(fast.compartment_count() == static_cast<int32_t>(x_groups.size()),
                "compartment count", input);
  int32_t j = 0;
  for (std::size_t k = 0; k < x_groups.size(); ++k) {
    if (x_groups[k].array().empty()) continue;
    fuzz::require(j < fast.filled_count(), "missing a non-empty compartment", input);
    const Compartment c = fast.filled(j++);
    fuzz::require(c.position == static_cast<int32_t>(k), "compartment position", input);
    fuzz::require_same_list("compartment x", Coordinates(c.x, c.x + c.count), x_groups[k].array(),
                            input);
    fuzz::require_same_list("compartment y", Coordinates(c.y, c.y + c.count), y_groups[k].array(),
                            input);
  }
  fuzz::require(j == fast.filled_count(), "an extra non-empty compartment", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const fuzz::Literal_walk walk = fuzz::literal_walk(x, y, input.size);
  if (fuzz::refused_by_both<Vertical_compartments, reference::Vertical_compartments>(walk, input))
    return 0;
  const Vertical_compartments fast(x, y, input.size);
  if (walk.compartments > fuzz::k_compartment_budget) {
    fuzz::require(fast.compartment_count() == walk.compartments, "compartment count", input);
    return 0;
  }
  compare(fast, reference::Vertical_compartments(x, y, input.size), input);
  return 0;
}
