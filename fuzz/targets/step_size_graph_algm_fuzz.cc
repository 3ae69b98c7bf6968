// The fast step graph against the literal one: the same corners, bit for bit. Inputs
// whose compartments no array could hold must be refused by both.
#include <cstddef>
#include <cstdint>

#include "compartment_budget.h"
#include "extractors/step_size_graph_algm.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/step_size_graph_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const fuzz::Literal_walk walk = fuzz::literal_walk(x, y, input.size);
  if (fuzz::refused_by_both<Step_size_graph_algm, reference::Step_size_graph_algm>(walk, input))
    return 0;
  const Step_size_graph_algm fast(x, y, input.size);
  if (walk.compartments > fuzz::k_compartment_budget) return 0;
  const reference::Step_size_graph_algm literal(x, y, input.size);
  fuzz::require_same_list("x corners", fast.x_step_func(), literal.x_step_func(), input);
  fuzz::require_same_list("y corners", fast.y_step_func(), literal.y_step_func(), input);
  return 0;
}
